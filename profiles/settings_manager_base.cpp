/*
 * Applies levels of the quality ladder and moves between them by measured frame rate. Start runs
 * ApplyStartSettings, directly or from a routine once the preference store is ready; this picks
 * the level and sets _isAudoUpdateFPS. From then on Update and the low-memory listener both feed
 * UpdateFPS, but only while that flag is on. A level the controller steps to is marked unsaved and
 * reaches the profile at a later check.
 */
#include "profiles/settings_manager_base.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "frame/core/game_state_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/quality_settings.h"
#include "platform/runtime/time.h"
#include "profiles/preferences_manager.h"

namespace {

// A float in its shortest decimal form ("10", "27.5").
std::string Shortest(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (ec != std::errc()) return std::to_string(value);
  return std::string(buffer, end);
}

// Share of total, in whole percent, halves to the even neighbour; 0 when nothing was measured.
int Percent(float part, float total) {
  // Written as a negated comparison so that NaN also takes this branch, not only zero and negative
  // totals.
  if (!(total > 0.0f)) return 0;
  return static_cast<int>(std::nearbyint(part * 100.0f / total));
}

PreferencesManager* Store() { return PreferencesManager::Instance(); }

}  // namespace

// ---- creation and first frame ------------------------------------------------------------

void SettingsManagerBase::OnAwake() {
  // The store is not made from here: a manager of the start-up bundle exists before anything
  // else has asked for it, and the store's own start-up must begin where it did.
  if (PreferencesManager::IsInstanceLive()) TakeStoreSettings();
  plat::Log::Info("SettingsManager: vSyncCount " + std::to_string(plat::QualitySettings::VSyncCount()) +
                  ", targetFrameRate " + std::to_string(plat::QualitySettings::TargetFrameRate()));
  if (autoSettingsDefinitions.empty()) plat::Log::Error("Aucune SettingsDefinition dans SettingsManager");
  if (!plat::Device::Info().isDebugBuild) _isDebug = false;
}

int32_t SettingsManagerBase::IndexMaxSettingsFor(const std::vector<SettingsDefinitionPtr>& ladder,
                                                 bool isLowMemoryDevice) {
  const int32_t last = static_cast<int32_t>(ladder.size()) - 1;
  if (!isLowMemoryDevice) return std::max(0, last);
  // The usable levels are the unbroken run from level 0: flags true, true, false, true give 1, the
  // last level being out of reach. A null entry ends the run too, and a refused level 0 still
  // gives 0.
  for (int32_t i = 0; i <= last; ++i)
    if (!ladder[i] || !ladder[i]->isLowMemoryDeviceOk) return std::max(0, i - 1);
  return std::max(0, last);
}

void SettingsManagerBase::TakeStoreSettings() {
  if (_isStoreSettingsTaken) return;
  PreferencesManager* store = Store();
  if (!store) return;
  _isStoreSettingsTaken = true;
  store->ResetVsyncCountAndTargetFrameRate();
  screenSizeOriginal = store->originalScreenSize;
}

namespace {

bool IsPreferenceStoreReady() {
  return PreferencesManager::IsInstanceLive() && PreferencesManager::Instance()->isPreferencesInitOk;
}

}  // namespace

void SettingsManagerBase::Start() {
  if (!IsPreferenceStoreReady()) {
    StartRoutine(ApplyStartSettingsWhenPreferencesReady());
    return;
  }
  ApplyStartSettings();
}

plat::Routine SettingsManagerBase::ApplyStartSettingsWhenPreferencesReady() {
  auto isReady = [] { return IsPreferenceStoreReady(); };
  plat::WaitUntil ready(isReady);
  co_await ready;
  ApplyStartSettings();
}

void SettingsManagerBase::ApplyStartSettings() {
  _isStartSettingsApplied = true;
  // Needed before any level is applied: SetResolution scales screenSizeOriginal, and the frame
  // rate restored here would otherwise overwrite the level's own cap.
  TakeStoreSettings();
  PreferencesManager* store = Store();
  if (autoSettingsDefinitions.empty()) {
    _isAudoUpdateFPS = false;
    if (_debugText) _debugText->GetObject().SetActive(false);
    return;
  }
  indexMaxSettingsForDevice = IndexMaxSettingsFor(autoSettingsDefinitions, store && store->isLowMemoryDevice);
  if (_isForceHighQualityAtStart) {
    currentSettings = indexMaxSettingsForDevice;
  } else {
    // A damaged record may hold a negative level.
    const int32_t profileLevel = store ? store->GetGameQuality(0) : 0;
    currentSettings = std::clamp(profileLevel, 0, indexMaxSettingsForDevice);
  }
  SetQualityLevel(LevelAt(currentSettings));

  _isAudoUpdateFPS = _isAutoFPS && PreferencesManagerBase::IsAutoFPS();

  if (_isDebug) {
    ShowDebug(" SETTINGS:" + std::to_string(currentSettings));
  } else if (_debugText) {
    _debugText->GetObject().SetActive(false);
  }

  if (isCustomGravity)
    plat::Log::Warning("SettingsManager: this build has no physics; the custom gravity " + Shortest(_physicGravity) +
                       " is not applied");

  GameStateManager* run = GameStateManager::Instance();
  if (run && run->isChangeResolutionUpLockedForThisSession) _isChangeResolutionUpDisabled = true;
}

void SettingsManagerBase::OnEnable() {
  if (_lowMemoryListenerId == 0)
    _lowMemoryListenerId = plat::QualitySettings::AddLowMemoryListener([this] { OnLowMemory(); });
}

void SettingsManagerBase::OnDisable() {
  if (_lowMemoryListenerId != 0) plat::QualitySettings::RemoveLowMemoryListener(_lowMemoryListenerId);
  _lowMemoryListenerId = 0;
}

// The qualified call bypasses virtual dispatch, so only the base's own clean-up runs here and no
// override of OnDisable. After a normal disable the id is already 0 and nothing is removed twice.
void SettingsManagerBase::OnDestroy() { SettingsManagerBase::OnDisable(); }

void SettingsManagerBase::Update() {
  if (_isAudoUpdateFPS) UpdateFPS(false);
}

void SettingsManagerBase::OnLowMemory() {
  if (_isAudoUpdateFPS) UpdateFPS(true);
}

// ---- applying a level ---------------------------------------------------------------------

const SettingsDefinition* SettingsManagerBase::LevelAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(autoSettingsDefinitions.size())) return nullptr;
  return autoSettingsDefinitions[index].get();
}

void SettingsManagerBase::SetQualityLevel(const SettingsDefinitionBase* definition) {
  if (!definition) {
    plat::Log::Error("SettingsManager: no level to apply");
    return;
  }
  plat::QualitySettings::SetQualityLevel(static_cast<int>(definition->engineQualitySettings));
  SetResolution(definition->resolutionFactor);
  int frameRate = -1;
  switch (definition->targetFrameRate) {
    case SettingsDefinitionTargetFrameRate::Force30: frameRate = 30; break;
    case SettingsDefinitionTargetFrameRate::Force60: frameRate = 60; break;
    default: frameRate = -1; break;
  }
  // Written for every level, -1 included, so a cap of 30 from the level before does not stay in
  // force.
  plat::QualitySettings::SetTargetFrameRate(frameRate);
}

void SettingsManagerBase::SetResolution(float factor) {
  // Sorting the sides first makes the result independent of how the screen was captured: 1920 x
  // 1080 at 0.75 gives 1440 x 810 in landscape and 810 x 1440 in portrait. The casts below drop
  // fractions.
  const float large = std::max(screenSizeOriginal.x, screenSizeOriginal.y);
  const float small = std::min(screenSizeOriginal.x, screenSizeOriginal.y);
  const bool landscape = plat::QualitySettings::IsLandscape(plat::QualitySettings::Orientation());
  const int width = static_cast<int>((landscape ? large : small) * factor);
  const int height = static_cast<int>((landscape ? small : large) * factor);
  if (width <= 0 || height <= 0) {
    plat::Log::Error("SettingsManager: resolution " + std::to_string(width) + " x " + std::to_string(height) +
                     " refused");
    return;
  }
  plat::QualitySettings::SetResolution(width, height, true);
}

void SettingsManagerBase::ToggleQuality() {
  if (autoSettingsDefinitions.empty()) {
    plat::Log::Warning("SettingsManager: no level to toggle to");
    return;
  }
  currentSettings = (currentSettings + 1) % static_cast<int32_t>(autoSettingsDefinitions.size());
  if (currentSettings < 0) currentSettings = 0;
  SetQualityLevel(LevelAt(currentSettings));
}

// ---- the controller -----------------------------------------------------------------------

void SettingsManagerBase::UpdateFPS(bool isLowMemoryAlert) {
  if (autoSettingsDefinitions.empty()) return;
  const float t = static_cast<float>(plat::Time::UnscaledDeltaTime());

  // Warm-up; afterwards _dtTotal is the time measured since the last check.
  _dtTotal += t;
  // The warm-up happens once, and a low-memory alert during it returns here as well. At its end
  // the total restarts at t, because the current frame is already sampled below.
  if (!_isStartCheckFPS) {
    if (_dtTotal < _dtBeforeStartCheckFPS) return;
    _isStartCheckFPS = true;
    _dtTotal = t;
  }

  // Sample.
  ++_frameCount;
  _dt += t;
  _dtSinceLastCheck += t;
  // At 4 samples a second a sample closes once _dt passes 0.25 s: frames of 0.04 s close it at the
  // seventh, 7 / 0.28 = 25 fps, and the 0.28 s go to the band from 20 to 28. The bands add up
  // seconds and do not overlap.
  if (_updateRateSeconds > 0 && _dt > 1.0f / _updateRateSeconds) {
    _fps = static_cast<float>(_frameCount) / _dt;
    if (_fps < _seuil1FPS) _dtTotalInfSeuil1fps += _dt;
    else if (_fps < _seuil2FPS) _dtTotalInfSeuil2fps += _dt;
    else if (_fps < _seuil3FPS) _dtTotalInfSeuil3fps += _dt;
    else _dtTotalSupSeuil3fps += _dt;
    _frameCount = 0;
    _dt = 0;
  }

  // Check.
  if (!(_dtSinceLastCheck > 10.0f) && !isLowMemoryAlert) return;
  // _dtTotal is kept apart from _dtSinceLastCheck because a resume may lower the latter: 9 s cut
  // to 7 puts the check at about 12 s measured, and the shares must be of those 12. A sample still
  // open belongs to no band, so the shares may add up to less than 100.
  const int p1 = Percent(_dtTotalInfSeuil1fps, _dtTotal);
  const int p2 = Percent(_dtTotalInfSeuil2fps, _dtTotal);
  const int p3 = Percent(_dtTotalInfSeuil3fps, _dtTotal);
  const int p4 = Percent(_dtTotalSupSeuil3fps, _dtTotal);
  if (_isDebug) {
    _debugTxt = "<" + Shortest(_seuil1FPS) + "fps:" + std::to_string(p1) + " % <" + Shortest(_seuil2FPS) +
                "fps: " + std::to_string(p2) + "% <" + Shortest(_seuil3FPS) + "fps: " + std::to_string(p3) + "% >=" +
                Shortest(_seuil3FPS) + "fps: " + std::to_string(p4) + "% SETTINGS:" + std::to_string(currentSettings);
  }
  _dtSinceLastCheck = 0;

  const SettingsDefinition* current = LevelAt(currentSettings);
  // Null at the top of the ladder, which rules out a step up. With the default limits a step up
  // needs p1 + p2 under 10, and p4 above 90 when the next level raises the resolution but only
  // above 60 when it keeps it.
  const SettingsDefinition* next = LevelAt(currentSettings + 1);
  // With the default limits, p1 = 12 and p2 = 20 step down because 32 exceeds 30, and p1 = 21 does
  // so alone. Level 0 has nothing below it and goes on to the other branches.
  if (currentSettings > 0 &&
      (isLowMemoryAlert || p1 + p2 > _downIfPercentInfSeuil2FPS || p1 > _downIfPercentInfSeuil1FPS)) {
    --currentSettings;
    const SettingsDefinition* lower = LevelAt(currentSettings);
    SetQualityLevel(lower);
    if (_isDebug) _debugTxt += " --> :" + std::to_string(currentSettings);
    _isLastSettingsSaved = false;
    if (current && lower && current->resolutionFactor > lower->resolutionFactor &&
        !_isAllowChangeResolutionAfterSettingsDown) {
      // From here on a level with a higher resolution is refused, while one at the same resolution
      // stays reachable; ApplyStartSettings reads the copy in GameStateManager back, so a later
      // manager keeps the lock.
      _isChangeResolutionUpDisabled = true;
      if (GameStateManager* run = GameStateManager::Instance()) run->isChangeResolutionUpLockedForThisSession = true;
      if (_isDebug) _debugTxt += " Resolution bloquée";
    }
  } else if (currentSettings < indexMaxSettingsForDevice && current && next && p1 + p2 < _upIfPercentInfMinFPS &&
             ((next->resolutionFactor > current->resolutionFactor && !_isChangeResolutionUpDisabled &&
               p4 > _upIfPercentSupSeuil3FPSWithChangeScale) ||
              (next->resolutionFactor == current->resolutionFactor &&
               p4 > _upIfPercentSupSeuil3FPSWithoutChangeScale))) {
    // Stepping up means the present level has held, so it is written before the index moves. The
    // new level waits for a later check, so one that proves too heavy is stepped down from without
    // being saved.
    SaveLevelInForce();
    ++currentSettings;
    SetQualityLevel(next);
    if (_isDebug) _debugTxt += " ++> :" + std::to_string(currentSettings);
    _isLastSettingsSaved = false;
  } else {
    SaveLevelInForce();
  }
  if (_isDebug) ShowDebug(_debugTxt);

  // Every check starts a new period, whether the level moved or not, so samples taken under one
  // level are not counted for another.
  _dt = 0;
  _frameCount = 0;
  _dtTotal = 0;
  _dtTotalInfSeuil1fps = 0;
  _dtTotalInfSeuil2fps = 0;
  _dtTotalInfSeuil3fps = 0;
  _dtTotalSupSeuil3fps = 0;
}

void SettingsManagerBase::SaveLevelInForce() {
  // True from the start, so the level read from the profile is not written back. Without a store
  // the flag stays false and the next call tries again.
  if (_isLastSettingsSaved) return;
  PreferencesManager* store = Store();
  if (!store) return;
  store->SetGameQualityForUserId(store->currentUserId, currentSettings);
  _isLastSettingsSaved = true;
}

void SettingsManagerBase::ShowDebug(const std::string& text) {
  if (plat::TextLabel* label = _debugText.Get()) {
    label->GetObject().SetActive(true);
    label->text = text;
  } else {
    plat::Log::Info(text);
  }
}
