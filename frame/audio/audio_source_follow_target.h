#pragma once
// AudioSourceFollowTarget: keeps a pooled sound source at a moving object's world position.
// Depends on the component runtime; the audio manager sets and clears the target.

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

class AudioSourceFollowTarget : public plat::Component {
 public:
  // The object followed, or empty; a destroyed target reads as empty.
  plat::ObjectRef target;

 protected:
  void Update() override;
};
