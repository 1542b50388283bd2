/*
 * Puts the application's own rules on top of the base gate: a wrong answer plays a sound and
 * closes the window instead of asking a new question, and a debug build takes a second answer. The
 * base class still draws the question, starts the delayed check and runs the destination's action.
 */
#include "services/gate/parental_control_manager.h"

#include <charconv>

#include "frame/core/game_state_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/input_field.h"

ParentalControlManager* ParentalControlManager::BuildGate() {
  ParentalControlManager* gate = Build<ParentalControlManager>();
  gate->_playAudioClip = gate->GetObject().AddComponentWith<PlayAudioClip>([](PlayAudioClip& sound) {
    sound._audioClip = plat::Assets::Sounds().Get("sfx_bad");
    sound._audioMixerGroup = AudioManagerMixerGroup::Other;
  });
  return gate;
}

bool ParentalControlManager::IsDebugAnswer(const std::string& typed) const {
  // Outside a debug build no text passes here, which leaves IsRightAnswer with the product alone.
  if (!plat::Device::Info().isDebugBuild) return false;
  int value = 0;
  const char* last = typed.data() + typed.size();
  const auto [end, ec] = std::from_chars(typed.data(), last, value);
  return !typed.empty() && ec == std::errc() && end == last && value == _resultForDebug;
}

bool ParentalControlManager::IsRightAnswer(const std::string& typed) const {
  return ParentalControlManagerBase::IsRightAnswer(typed) || IsDebugAnswer(typed);
}

plat::Routine ParentalControlManager::CheckResultDelayed(double delay) {
  plat::WaitForSeconds wait(delay);
  co_await wait;
  // A gate closed meanwhile (a second press of the button, a message window) decides nothing.
  if (!IsOpen()) co_return;
  const std::string typed = _input ? _input->Text() : std::string();
  if (IsRightAnswer(typed)) {
    // Only a text that is right by the debug answer alone unlocks the tab; the true product opens
    // the plain settings.
    if (_parentalControlDestination == ParentalControlDestination::ShowSettings &&
        !ParentalControlManagerBase::IsRightAnswer(typed) && IsDebugAnswer(typed)) {
      // Set before OnRightAnswer, which asks for the settings at once, so the flag is already up
      // by then.
      if (GameStateManager* state = GameStateManager::Instance()) state->isSettingsMenuDebugEnabled = true;
    }
    OnRightAnswer();
    co_return;
  }
  plat::Log::Info("Contrôle parental : mauvaise réponse");
  if (_playAudioClip) _playAudioClip->PlayAudio();
  Close();
}
