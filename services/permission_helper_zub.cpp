#include "services/permission_helper_zub.h"

#include "platform/audio/audio.h"
#include "platform/runtime/log.h"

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
