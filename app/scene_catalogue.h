#pragma once
// The scenes of the application, registered by path and short name with the builders that
// lay them out. Depends on the scene runtime and every scene's driver.

#include <string>

namespace plat {
class SceneManager;
}

// The first scene of a run: it carries StartApp and OnlineServicesManager.
inline const std::string kStartScene = "StartScene";

void RegisterScenes(plat::SceneManager& scenes);
