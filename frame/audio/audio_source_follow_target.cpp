/*
 * Moves its object to the target's position while the target lives.
 */
#include "frame/audio/audio_source_follow_target.h"

void AudioSourceFollowTarget::Update() {
  if (plat::Object* followed = target.Get())
    GetObject().GetTransform().SetPosition(followed->GetTransform().Position());
}
