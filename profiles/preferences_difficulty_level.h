#pragma once
// PreferencesDifficultyLevel: the game difficulty of a profile.
// Depends on nothing; stored in save files as its 32-bit value.

#include <cstdint>

enum class PreferencesDifficultyLevel : int32_t {
  Easy = 0,
  Medium = 1,
  Hard = 2,
};
