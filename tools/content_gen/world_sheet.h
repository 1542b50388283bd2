#pragma once
// WorldSheet: one contact sheet per world, for review, drawn from the pictures the game loads
// (the generated sprites folder): the world's three zones side by side with their far and near
// layers and the sun, by day, at sunset (the sun half set) and at night; its far layer alone
// at the three times of day; every button picture of the folder ("bt_*.png", by file name);
// the guide's frames. Written as "<world>_world.png". Depends on plat::ImageFile.

#include <filesystem>

namespace contentgen {

// False when a sheet could not be written; missing pictures leave their place empty.
bool WriteWorldSheets(const std::filesystem::path& sprites, const std::filesystem::path& folder);

}  // namespace contentgen
