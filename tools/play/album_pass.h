#pragma once
// The player's album pass (play --album photos|cards): the child plays the scenario's mission up
// to its step, goes back to the main menu by the game's quit button and opens the world's album
// from the menu. In the photo album it pages through to the gift page and back, opens a photo
// in the viewer and closes it, drags a photo to another slot and another into the trash
// (editing open), or sees a drag refused (editing still locked, under twelve entries), and goes
// back; in the card album it pages through, opens
// a found animal's card, closes it and goes back. Then the save file read from disk must hold
// exactly the entries left on screen, and the profile's folder exactly their photo files.
// Depends on the app's boot, the child (tools/play/child.h), both albums (collection/albums),
// the main menu, the loading screen, the preference store and the frame loop.

#include <functional>
#include <string>

#include "tools/play/child.h"

namespace plat {
class FrameLoop;
}

// 0 when the album was played and the save holds what it showed, 1 otherwise (printed).
// isOffline: the failed request for the online parameters is expected. afterBoot runs once the
// application has booted (the player's offline packs).
int RunAlbumPass(plat::FrameLoop& loop, const PlayGoal& goal, const std::string& kind, bool isOffline,
                 const std::function<void()>& afterBoot);
