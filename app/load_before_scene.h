#pragma once
// LoadBeforeScene: runs once before the first scene: adapts the content-server address to old
// Android systems and creates the start-up bundle kept across every scene load.
// Depends on the device facts, the preference store's settings and the built-in resources.

class LoadBeforeScene {
 public:
  static void LoadMain();
};
