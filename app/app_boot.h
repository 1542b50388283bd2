#pragma once
// Start-up of the application on the platform: scenes, the start-up bundle, the localisation
// system, the run before the first scene and the first scene. Depends on the frame's managers.

namespace plat {
class Runtime;
}

// The instruction languages of this edition, in the order the settings offer them.
void ConfigureLocalization();

// Everything up to the first scene, as the platform does when the application starts.
void BootApplication(plat::Runtime& runtime);
