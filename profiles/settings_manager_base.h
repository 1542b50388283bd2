#pragma once
// SettingsManagerBase: the quality ladder and the automatic frame-rate controller. Depends on
// singleton.h (the manager), the ladder's levels, the preference store (captured screen, device
// memory, the profile's level) and the platform's quality settings, clock and low-memory warning.
//
// At the first frame the profile's level (bounded by what the device allows) is applied, once the
// preference store exists and has finished starting (a manager made with the start-up bundle
// exists before the profile is loaded, and would otherwise start from a default record); then,
// while running, every frame feeds the controller: after a warm-up, the frame rate is sampled
// about four times a second into four bands, and every 10 s of measuring a check steps the
// level down, up, or confirms it and writes it to the profile.

#include <cstdint>
#include <string>
#include <vector>

#include "frame/core/singleton.h"
#include "platform/runtime/math.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "platform/ui/text_label.h"
#include "profiles/settings_definition.h"

class SettingsManagerBase : public Singleton<SettingsManagerBase> {
 public:
  // ---- authored ----
  // The ladder, lowest level first.
  std::vector<SettingsDefinitionPtr> autoSettingsDefinitions;
  bool _isAutoFPS = true;
  bool _isForceHighQualityAtStart = false;
  bool _isAllowChangeResolutionAfterSettingsDown = false;
  float _dtBeforeStartCheckFPS = 10.0f;  // seconds of warm-up
  float _updateRateSeconds = 4.0f;       // samples per second
  float _seuil1FPS = 10.0f;
  float _seuil2FPS = 20.0f;
  float _seuil3FPS = 28.0f;
  float _downIfPercentInfSeuil1FPS = 20.0f;
  float _downIfPercentInfSeuil2FPS = 30.0f;
  float _upIfPercentSupSeuil3FPSWithChangeScale = 90.0f;
  float _upIfPercentSupSeuil3FPSWithoutChangeScale = 60.0f;
  float _upIfPercentInfMinFPS = 10.0f;
  bool isCustomGravity = false;
  float _physicGravity = -50.0f;
  bool _isDebug = false;
  plat::Ref<plat::TextLabel> _debugText;  // may be empty: the figures go to the log

  // ---- state ----
  int32_t currentSettings = 0;
  int32_t indexMaxSettingsForDevice = 0;
  plat::Vector2 screenSizeOriginal;
  bool _isAudoUpdateFPS = false;
  bool _isStartCheckFPS = false;
  int32_t _frameCount = 0;
  float _dt = 0;
  float _fps = 0;
  float _dtSinceLastCheck = 0;
  float _dtTotal = 0;
  float _dtTotalInfSeuil1fps = 0;
  float _dtTotalInfSeuil2fps = 0;
  float _dtTotalInfSeuil3fps = 0;
  float _dtTotalSupSeuil3fps = 0;
  bool _isLastSettingsSaved = true;
  bool _isChangeResolutionUpDisabled = false;
  std::string _debugTxt;

  // ---- operations ----
  // Applies a level: rendering quality, resolution, frame-rate cap. Nothing for no level.
  void SetQualityLevel(const SettingsDefinitionBase* definition);
  // The captured screen scaled by factor, long side horizontal in landscape, full screen.
  void SetResolution(float factor);
  // The next level of the ladder (wrapping to level 0), applied.
  void ToggleQuality();
  // One step of the controller; isLowMemoryAlert forces a check once the warm-up is over.
  void UpdateFPS(bool isLowMemoryAlert);

  // The highest level a device may use on this ladder.
  static int32_t IndexMaxSettingsFor(const std::vector<SettingsDefinitionPtr>& ladder, bool isLowMemoryDevice);

 protected:
  void OnAwake() override;
  // Applies the starting level now, or once the preference store is ready.
  void Start() override;
  // The vertical-sync count and frame rate the store captured, restored, and its captured
  // screen, taken once: at creation when the store exists, else with the starting level.
  void TakeStoreSettings();
  // The first-frame set-up: the highest level of the device, the starting level applied, the
  // controller switched on when allowed, the debug display, the run's resolution lock.
  virtual void ApplyStartSettings();
  // Whether ApplyStartSettings has run: until then there is no level to measure.
  bool IsStartSettingsApplied() const { return _isStartSettingsApplied; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The low-memory listener is also dropped here, should the object be freed without disabling.
  void OnDestroy() override;

  // The level at an index of the ladder; nothing outside it.
  const SettingsDefinition* LevelAt(int32_t index) const;
  // Writes currentSettings to the active profile when it has not been written yet.
  void SaveLevelInForce();
  // Shows a line on the debug text, or logs it when there is none.
  void ShowDebug(const std::string& text);

 private:
  void OnLowMemory();
  plat::Routine ApplyStartSettingsWhenPreferencesReady();
  int _lowMemoryListenerId = 0;
  bool _isStartSettingsApplied = false;
  bool _isStoreSettingsTaken = false;
};
