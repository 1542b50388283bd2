#pragma once
// CameraPermission: the system's runtime permission to use the camera, as the platform reports
// it. Depends on nothing. A desktop has no runtime permissions: the camera reads as granted.
// Headless, a request is answered at once with the answer set beforehand; "no answer" stands
// for a question left open, which changes nothing.

#include <optional>

namespace plat {

class CameraPermission {
 public:
  static bool IsGranted();
  // Asks for the permission: a granted one stays granted; otherwise the set answer, if any,
  // becomes the state.
  static void Request();

  // What the platform reports from now on, and how the next questions are answered
  // (nullopt: left open).
  static void Set(bool isGranted);
  static void SetAnswer(std::optional<bool> answer);
  // Back to a desktop's: granted, answered yes.
  static void Reset();
};

}  // namespace plat
