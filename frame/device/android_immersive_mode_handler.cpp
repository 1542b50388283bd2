#include "frame/device/android_immersive_mode_handler.h"

#include "platform/runtime/device.h"

int AndroidImmersiveModeHandler::DisableNavUI() {
  if (plat::Device::Info().platform != plat::RuntimePlatform::Android) return 0;
  // Android's window flags have no counterpart in this build; the value is what would be set.
  return ImmersiveFlags();
}
