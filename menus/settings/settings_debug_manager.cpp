/*
 * Links the debug controls to the run state and the advertising managers, with each handler
 * checking its own conditions before it acts.
 */
#include "menus/settings/settings_debug_manager.h"

#include "frame/core/game_state_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/ui/toggle.h"
#include "profiles/preferences_manager.h"
#include "services/ads_manager.h"
#include "services/zub_ads_manager.h"

void SettingsDebugManager::Start() {
  GameStateManager* state = GameStateManager::Instance();
  if (_toggleMode != nullptr) _toggleMode->SetIsOn(state != nullptr && state->isMode2Animals, false);
}

void SettingsDebugManager::OnChangeToggleMode(bool isOn) {
  // The choice goes into the run state only; nothing here writes it to the preference store.
  if (GameStateManager* state = GameStateManager::Instance()) state->isMode2Animals = isOn;
}

void SettingsDebugManager::OnDebugAds() {
  if (!plat::Device::Info().isDebugBuild) {
    plat::Log::Warning("Attention: OnDebugAds: la suite de test de la régie n'existe que dans une version de debug");
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->DebugTool();
}

void SettingsDebugManager::OnDebugZubAds() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  // A missing preference store counts as a refusal, so no advertising is touched without a stored
  // permission.
  if (prefs == nullptr || !prefs->IsAdsAuthorized()) {
    plat::Log::Error("OnDebugZubAds: IsAdsAuthorized false");
    return;
  }
  ZubAdsManager* zubAds = ZubAdsManager::Instance();
  if (zubAds == nullptr) return;
  // The reset comes before the two availability questions, so both are answered on the state it
  // leaves; either yes is enough to show.
  zubAds->ResetZubAds();
  if (zubAds->isZubAdsAvailableForDisplayFirst() || zubAds->isZubAdsAvailableForDisplay())
    zubAds->ShowZubAds();
  else
    plat::Log::Warning("OnDebugZubAds: Pas de pub");
}
