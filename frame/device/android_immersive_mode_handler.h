#pragma once
// AndroidImmersiveModeHandler: hides the Android navigation and status bars. There is no such
// bar on this platform, so DisableNavUI does nothing here. Depends on the device facts.

class AndroidImmersiveModeHandler {
 public:
  static constexpr int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
  static constexpr int SYSTEM_UI_FLAG_FULLSCREEN = 4;
  static constexpr int SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
  static constexpr int SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
  static constexpr int SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
  static constexpr int SYSTEM_UI_FLAG_IMMERSIVE = 2048;
  static constexpr int SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;

  // The flags the immersive mode sets: 5894.
  static constexpr int ImmersiveFlags() {
    return SYSTEM_UI_FLAG_IMMERSIVE_STICKY | SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION |
           SYSTEM_UI_FLAG_LAYOUT_STABLE | SYSTEM_UI_FLAG_FULLSCREEN | SYSTEM_UI_FLAG_HIDE_NAVIGATION;
  }

  // Returns the flags it would set, 0 when the system is not Android (nothing done).
  static int DisableNavUI();
};
