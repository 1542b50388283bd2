#pragma once
// Readers of a flag grid (SettingsLanguageForNameManager) for the settings tests and the
// player's settings pass: the language codes in the order the tiles stand, and the tile of a
// code. Header only.

#include <string>
#include <vector>

#include "menus/settings/flag_drag_and_drop.h"
#include "menus/settings/settings_language_for_name_manager.h"

namespace flaggridtest {

inline std::vector<std::string> Codes(const SettingsLanguageForNameManager& grid) {
  std::vector<std::string> codes;
  for (FlagDragAndDrop* tile : grid.Tiles()) codes.push_back(tile->GetLanguageCode());
  return codes;
}

inline FlagDragAndDrop* TileOf(const SettingsLanguageForNameManager& grid, const std::string& code) {
  for (FlagDragAndDrop* tile : grid.Tiles())
    if (tile->GetLanguageCode() == code) return tile;
  return nullptr;
}

}  // namespace flaggridtest
