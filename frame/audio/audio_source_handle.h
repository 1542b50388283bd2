#pragma once
// AudioSourceHandle: what a pooled sound source holds between plays: the load of a clip kept
// in cache, and the number of its current use. Depends on the addressable-content operations.

#include <cstdint>
#include <memory>

#include "platform/assets/asset_operation.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

class AudioSourceHandle : public plat::Component {
 public:
  // The load of the clip kept in cache, or empty.
  std::shared_ptr<plat::AssetOperation<plat::AudioClip>> handle;
  // Raised each time the audio manager hands the source to a new sound, so the routine of an
  // earlier sound never frees the source from under a later one.
  uint64_t useNumber = 0;
};
