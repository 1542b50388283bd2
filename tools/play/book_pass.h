#pragma once
// The player's book pass (play --book photos|cards): the child plays the scenario's mission up
// to its step, then the gift page of the album is opened over the scene that shows (the photo
// book's composer, or the card book's download button pressed) and the PDF it leaves in the
// data folder is read with poppler's pdfinfo: the photo book has one sheet for every twelve
// album entries, the card book one page for each animal card of the world. Depends on the app's boot, the child (tools/play/child.h), the gift
// pages (collection/) and the frame loop.

#include <functional>
#include <string>

#include "tools/play/child.h"

namespace plat {
class FrameLoop;
}

// 0 when the book was made and read back with the right page count, 1 otherwise (printed).
// isOffline: the failed request for the online parameters is expected. afterBoot runs once the
// application has booted (the player's offline packs).
int RunBookPass(plat::FrameLoop& loop, const PlayGoal& goal, const std::string& kind, bool isOffline,
                const std::function<void()>& afterBoot);
