#pragma once
// The start-up bundle "PersistentObjects": the managers that exist before any scene and live
// for the whole run (channels, scene changes, localisation, audio, the loading screen, the
// quality ladder and its frame-rate controller). Depends on the managers it carries and the
// authored ladder.

#include <functional>

namespace plat {
class Object;
}

// Registers the bundle's builder with the built-in resources. addApplicationObjects, when
// given, completes the bundle with what higher layers bring (the loading screen's guide).
void RegisterPersistentObjects(std::function<void(plat::Object& bundle)> addApplicationObjects = {});
