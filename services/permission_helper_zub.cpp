/*
 * Runs the microphone and camera checks as routines that hand a yes or no to a callback. The
 * microphone check reads the platform afresh each time, while the camera check shares three flags,
 * so that calls overlapping in time wait for one request instead of each making their own.
 */
#include "services/permission_helper_zub.h"

#include "platform/audio/audio.h"
#include "platform/runtime/camera_permission.h"
#include "platform/runtime/log.h"
#include "platform/runtime/ref.h"

bool PermissionHelperZub::IsMicrophoneGranted() {
  plat::AudioSystem* system = plat::Audio::System();
  return system != nullptr && system->Mic().Permission().IsGranted();
}

plat::Routine PermissionHelperZub::CheckMicrophonePermissions(std::function<void(bool)> result) {
  if (IsMicrophoneGranted()) {
    if (result) result(true);
    co_return;
  }
  if (plat::AudioSystem* system = plat::Audio::System()) system->Mic().Permission().Request();
  plat::WaitForEndOfFrame endOfFrame;
  co_await endOfFrame;
  plat::WaitForSeconds answerDelay(kAnswerDelay);
  co_await answerDelay;
  const bool isGranted = IsMicrophoneGranted();
  if (result) result(isGranted);
}

plat::Routine PermissionHelperZub::CheckCameraPermissions(std::function<void(bool)> result, bool isAskAgain) {
  // A stored refusal is repeated without a new request when isAskAgain is false; with true it
  // falls through to a new check.
  if (_isInit && (_hasCameraAuthorization || !isAskAgain)) {
    if (result) result(_hasCameraAuthorization);
    co_return;
  }
  if (_isInitEncours) {
    const plat::Ref<PermissionHelperZub> self = RefAs<PermissionHelperZub>();
    const std::function<bool()> running = [self] { return self.IsAlive() && self.Get()->_isInitEncours; };
    plat::WaitWhile waitRunning(running);
    co_await waitRunning;
    plat::WaitForSeconds answerDelay(kAnswerDelay);
    co_await answerDelay;
    if (result) result(_hasCameraAuthorization);
    co_return;
  }
  // Cleared for the length of the check, so a call arriving meanwhile cannot take the old answer
  // and joins the wait above.
  _isInit = false;
  _isInitEncours = true;
  if (!plat::CameraPermission::IsGranted()) {
    plat::CameraPermission::Request();
    // Stops early on a grant; a refusal looks the same as no answer yet, so it uses up all 60
    // waits.
    for (int i = 0; i < kCameraFramesMax && !plat::CameraPermission::IsGranted(); ++i) {
      plat::WaitForEndOfFrame endOfFrame;
      co_await endOfFrame;
    }
  }
  _hasCameraAuthorization = plat::CameraPermission::IsGranted();
  _isInit = true;
  _isInitEncours = false;
  if (result) result(_hasCameraAuthorization);
}
