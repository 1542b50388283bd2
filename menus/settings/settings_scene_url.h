#pragma once
// SettingsSceneUrl: what a link button of the settings overlay asks for (the value its binding
// passes). No dependencies.

#include <cstdint>

enum class SettingsSceneUrl : int32_t {
  Website = 0,
  Newslette = 1,
  Help = 2,
  Rating = 3,
  AppStoreOrvane = 4,
  Email = 5,
  Facebook = 6,
  Youtube = 7,
  Tiktok = 8,
};
