/*
 * Brackets the overlay's life with an opened and a closed event, keeps the rendering level, and
 * turns link buttons into an address, a rating request or a mail. Awake fetches the channels that
 * OnEnable and OnDisable raise on. Start fills the slider from the stored level; from then on the
 * slider's changes flow through UpdateSliderGame to the preferences and the quality ladder.
 */
#include "menus/settings/settings_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/core/so_manager.h"
#include "menus/settings/settings_scene_url.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/ui/slider.h"
#include "profiles/preferences_manager.h"
#include "profiles/settings_manager.h"
#include "services/send_mail_cross_platform.h"

void SettingsScene::Awake() {
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
  _OnAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
}

void SettingsScene::OnEnable() {
  if (_OnPopupOpened) _OnPopupOpened->Raise();
}

void SettingsScene::OnDisable() {
  if (_OnPopupClosed) _OnPopupClosed->Raise();
}

void SettingsScene::Start() {
  if (_sliderGameQuality == nullptr) return;
  SettingsManager* quality = SettingsManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  _sliderGameQuality->minValue = 0;
  _sliderGameQuality->wholeNumbers = true;
  // The maximum is an index, so 2 gives the positions 0, 1 and 2; without a manager only 0 is
  // left.
  _sliderGameQuality->maxValue = static_cast<float>(quality != nullptr ? quality->indexMaxSettingsForDevice : 0);
  _sliderGameQuality->SetValue(static_cast<float>(prefs != nullptr ? prefs->GetGameQuality(0) : 0), false);
}

void SettingsScene::UpdateSliderGame(float value) {
  // Casting NaN or infinity to an integer is undefined, hence the test first; 2.9 becomes 2 and -1
  // becomes 0.
  const int32_t level = std::isfinite(value) ? std::max(0, static_cast<int32_t>(value)) : 0;
  if (PreferencesManager* prefs = PreferencesManager::Instance()) prefs->SetGameQuality(level);
  // The ladder takes the level at once, as the profile will at the next start.
  SettingsManager* quality = SettingsManager::Instance();
  if (quality == nullptr || quality->autoSettingsDefinitions.empty()) return;
  // The stored level may exceed the applied one: 5 with a device maximum of 3 is kept as 5 and
  // applied as 3.
  const int32_t applied = std::clamp(level, 0, quality->indexMaxSettingsForDevice);
  if (applied >= static_cast<int32_t>(quality->autoSettingsDefinitions.size())) return;
  quality->currentSettings = applied;
  quality->SetQualityLevel(quality->autoSettingsDefinitions[static_cast<size_t>(applied)].get());
  plat::Log::Info("Qualité de rendu : niveau " + std::to_string(applied));
}

void SettingsScene::BtLinkClicked(int settingsSceneUrl) {
  const char* page = nullptr;
  switch (static_cast<SettingsSceneUrl>(settingsSceneUrl)) {
    case SettingsSceneUrl::Website: page = "url.php?action=urlwebsite"; break;
    case SettingsSceneUrl::Facebook: page = "url.php?action=urlfacebook"; break;
    case SettingsSceneUrl::Youtube: page = "url.php?action=urlyoutube"; break;
    case SettingsSceneUrl::Tiktok: page = "url.php?action=urltiktok"; break;
    case SettingsSceneUrl::Rating:
      if (_OnAskForRate) _OnAskForRate->Raise(true);
      return;
    case SettingsSceneUrl::Email: SendMailCrossPlatform::SendDebugEmail("Support request", ""); return;
    default: return;  // Newslette, Help, AppStoreOrvane and unknown values
  }
  // Only the four cases that break get here, so page is set.
  plat::ExternalUrl::Open(PreferencesManagerBase::BuildDynamicURL(page));
}
