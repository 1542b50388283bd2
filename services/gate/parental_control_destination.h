#pragma once
// ParentalControlDestination: what a passed parental gate does, carried as an int on
// "OnAskParentalControl". Depends on nothing.
//
// OtherGame is this build's own: launching the studio's other app shown by the main menu's
// centred card (its package is read from the run state when the gate is passed).

#include <cstdint>

enum class ParentalControlDestination : int32_t {
  Website = 0,
  Newsletter = 1,
  Help = 2,
  Rating = 3,
  AppStoreOrvane = 11,
  ShowSettings = 12,
  Url = 13,
  HelpPageWebsite = 14,
  Share = 15,
  OtherGame = 16,
};
