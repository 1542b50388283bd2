#pragma once
// PermissionHelperZub: asks the platform for the runtime permissions the app needs; for now the
// microphone of the card's voice recorder. Depends on the singleton base, the routines and the
// platform's microphone permission (plat::MicrophonePermission of the runtime's audio system).

#include <functional>

#include "frame/core/singleton.h"
#include "platform/runtime/routine.h"

class PermissionHelperZub : public Singleton<PermissionHelperZub> {
 public:
  // The platform's name of the audio-recording permission.
  static constexpr const char* kMicrophonePermission = "android.permission.RECORD_AUDIO";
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
};
