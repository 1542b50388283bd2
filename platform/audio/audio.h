#pragma once
// Audio: the one AudioSystem of the current runtime, made on first use and advanced once per
// frame. Depends on AudioSystem and the runtime (a frame system at the Update phase owns it).
//
// Every frame, after the components' Update, the system takes the runtime's global audio pause
// (Runtime::AudioPaused) as its listener pause and advances by the frame's unscaled time, so
// sounds keep their pace whatever the time scale. The system ends with its runtime; a new
// runtime gets a new system. It starts with the headless microphone input as its capture device.

#include <memory>

#include "platform/audio/audio_system.h"

namespace plat {

class Audio {
 public:
  // The current runtime's system; nullptr (logged) when there is no runtime.
  static AudioSystem* System();
  // The same, shared, for holders that must notice when the runtime is gone.
  static std::shared_ptr<AudioSystem> SharedSystem();
};

}  // namespace plat
