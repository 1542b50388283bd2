#pragma once
// The player's settings pass (play --settings): from the main menu a parent opens the settings
// through the parental gate and, with fingers and the keyboard only, brings the folder to the
// wanted number of profiles (the sixth refused), names the new profile, picks its avatar and
// difficulty, reorders its name languages, switches its instruction language (the reload
// downloads the language's pack), then deletes a profile. Each change is read back from the
// profile's save file on disk and, at the end, from the preference file. Depends on the app's
// boot, the frame loop, the settings overlay, the profile picker and the profiles' save reader.

#include <functional>

namespace plat {
class FrameLoop;
}

// `profiles` is how many profiles the pass brings the fresh folder to (2 to 5) before its edits;
// `afterBoot` runs once the app has booted (offline, it answers the content packs in the
// process). 0 when every check held, 1 otherwise (each check is printed).
int RunSettingsPass(plat::FrameLoop& loop, int profiles, const std::function<void()>& afterBoot);
