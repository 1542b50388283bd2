#pragma once
// MicrophonePermission: the system's runtime permission to record audio, as the platform reports
// it (granted, refused, not yet asked). Depends on the log only; Microphone holds one.
//
// Asking shows the system's question; headless, it is answered at once with the answer set
// beforehand (a phone's child or parent tapping yes or no), and an answer of NotAsked stands for
// a question left open, which changes nothing. A machine without runtime permissions (a desktop)
// reports Granted, the default.

namespace plat {

enum class PermissionState { NotAsked, Granted, Refused };

class MicrophonePermission {
 public:
  PermissionState State() const { return _state; }
  bool IsGranted() const { return _state == PermissionState::Granted; }
  // What the platform reports from now on (a backend, or a test setting the scene).
  void Set(PermissionState state) { _state = state; }
  // How the next questions are answered.
  void SetAnswer(PermissionState answer) { _answer = answer; }
  // Asks for the permission: a granted one stays granted; otherwise the question is asked again
  // (a refusal may still be changed) and its answer becomes the state, unless it is left open.
  void Request();

  // "not yet asked", "granted", "refused": for logs.
  static const char* Name(PermissionState state);

 private:
  PermissionState _state = PermissionState::Granted;
  PermissionState _answer = PermissionState::Granted;
};

}  // namespace plat
