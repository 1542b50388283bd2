#pragma once
// The application's own paths on the frame loop: what going to the background and quitting save,
// and the back key quitting from any scene. Depends on the desktop frame loop and the preference
// store; the executable and the tools that show the game (play --window) connect them the same way.

namespace plat {
class FrameLoop;
class Runtime;
}  // namespace plat

// Saves what a pause or a quit must not lose: the active profile, once the preference store has
// opened one, and the key-value store, flushed to disk. Safe at any moment of start-up.
void SaveApplicationState();

// Going to the background saves; closing the window (or the back key) saves, then quits the
// runtime (its managers stop answering). `runtime` must outlive the loop's use of it. In a
// window, outside addresses are handed to the desktop's opener and the web view is WebKitGTK's.
void ConnectApplicationPaths(plat::FrameLoop& loop, plat::Runtime& runtime);
