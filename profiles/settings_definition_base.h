#pragma once
// SettingsDefinitionBase: one authored level of the quality ladder (rendering quality, resolution
// scale, frame-rate cap, low-memory use). Depends on nothing; the quality manager applies it.

enum class SettingsDefinitionEngineQualitySettings { Low = 0, Medium = 1, High = 2 };

enum class SettingsDefinitionTargetFrameRate { Default = -1, Force30 = 30, Force60 = 60 };

class SettingsDefinitionBase {
 public:
  virtual ~SettingsDefinitionBase() = default;

  // Scale applied to the screen size captured at start-up.
  float resolutionFactor = 1.0f;
  // The platform's rendering-quality level to apply.
  SettingsDefinitionEngineQualitySettings engineQualitySettings = SettingsDefinitionEngineQualitySettings::Medium;
  SettingsDefinitionTargetFrameRate targetFrameRate = SettingsDefinitionTargetFrameRate::Default;
  // The level may be used on a low-memory device.
  bool isLowMemoryDeviceOk = true;
};
