#pragma once
// The start-up bundle "PersistentObjects": the managers that exist before any scene and live
// for the whole run. Depends on the managers it carries.

// Registers the bundle's builder with the built-in resources.
void RegisterPersistentObjects();
