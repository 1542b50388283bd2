#pragma once
// PermissionHelperZub: asks the platform for the runtime permissions the app needs: the
// microphone of the card's voice recorder and the camera. Depends on the singleton base, the
// routines and the platform's permissions (plat::MicrophonePermission of the runtime's audio
// system, plat::CameraPermission).

#include <functional>

#include "frame/core/singleton.h"
#include "platform/runtime/routine.h"

class PermissionHelperZub : public Singleton<PermissionHelperZub> {
 public:
  // The platform's name of the audio-recording permission.
  static constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
  static constexpr const char* kCameraPermission = "android.permission.CAMERA";
  // End-of-frame waits for a camera answer before the check gives up.
  static constexpr int kCameraFramesMax = 60;
  // The wait after the end of the frame before a fresh answer is read.
  static constexpr double kAnswerDelay = 0.2;

  PermissionHelperZub() { _persistent = true; }

  // Run by the caller on its own component: with the permission already granted, result(true)
  // at once; otherwise the permission is requested, and after the end of the frame and 0.2 s
  // result gets whether it is granted by then (a question still open counts as not granted).
  // It keeps nothing of its own, so it is static: the routine outlives no helper object.
  static plat::Routine CheckMicrophonePermissions(std::function<void(bool)> result);

  // Whether the platform reports the microphone permission granted now.
  static bool IsMicrophoneGranted();

  // Run on this helper: a check that completed before answers again when the camera was
  // granted or isAskAgain is false; a check under way is waited for (then 0.2 s) and its
  // answer given; otherwise a new check asks for the permission and waits for the answer at
  // most kCameraFramesMax ends of frame.
  plat::Routine CheckCameraPermissions(std::function<void(bool)> result, bool isAskAgain);

  // ---- camera check ----
  bool _isInit = false;
  bool _isInitEncours = false;
  bool _hasCameraAuthorization = false;
};
