#pragma once
// The start-up bundle "PersistentObjects": the managers that exist before any scene and live
// for the whole run (channels, scene changes, localisation, audio, the quality ladder and its
// frame-rate controller). Depends on the managers it carries and the authored ladder.

// Registers the bundle's builder with the built-in resources.
void RegisterPersistentObjects();
