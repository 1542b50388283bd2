#pragma once
// SettingsSceneBuilder: lays out the settings overlay as its authored data would: a canvas over
// the scene below, the close control, four tabs (profile, languages, links and quality, debug)
// and their pages, and the drivers wired to their controls. Depends on the settings drivers,
// the interface module, the offered-language collection, the profile avatars and the game
// scene builder's layout helpers.
//
// Names a finger looks for: "SettingsBtClose"; the tab buttons "SettingsTab0" (profile, on at
// the start), "SettingsTab1" (languages), "SettingsTab2" (links and quality), "SettingsTab3"
// (debug, hidden unless enabled); profile page: "UserSlot0".."UserSlot4", "BtAddUser",
// "BtDeleteUser", "MultiUserToggle", "DifficultySlider", "DifficultyCaption",
// "PlayerNameInput", "PlayerIcone", "BtIconeLeft", "BtIconeRight", "BtResetGame"; languages
// page: the grids "FlagsForName" and "FlagsForInstruction", their tiles "Flag_<code>"; links
// page: "BtLinkWebsite", "BtLinkRating", "BtLinkEmail", "BtLinkFacebook", "BtLinkYoutube",
// "BtLinkTiktok", "QualitySlider"; debug page: "ModeToggle", "BtDebugAds", "BtDebugZubAds".

class SettingsScene;
class FlagDragAndDrop;

namespace plat {
class Object;
}

class SettingsSceneBuilder {
 public:
  // Lays the overlay out in the scene being built (call from the scene's builder) and returns
  // its driver.
  static SettingsScene* Build();
  // One flag tile under a grid (the tiles' template).
  static FlagDragAndDrop* MakeFlagTile(plat::Object* grid);
};
