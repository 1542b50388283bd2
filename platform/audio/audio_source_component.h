#pragma once
// AudioSourceComponent: a scene object's sound source, one AudioSource of the runtime's
// AudioSystem (Audio::System) that lives and dies with the component.
// Depends on Audio, AudioSource and the component runtime.
//
// The source is made on first use (a component added to an inactive object has no creation
// hook yet), follows the object's world position each frame, and stops when the component is
// disabled (its object deactivated), as a scene's sources do.

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/component.h"

namespace plat {

class AudioSourceComponent : public Component {
 public:
  ~AudioSourceComponent() override;

  // The source; nullptr only when there is no runtime (logged).
  AudioSource* Source();
  // The mixer of the system the source plays through (nullptr as above).
  AudioMixer* Mixer();

 protected:
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Free();

  std::weak_ptr<AudioSystem> _system;
  AudioSource* _source = nullptr;
};

}  // namespace plat
