#include "frame/screen/rotate_object.h"

#include "platform/runtime/time.h"
#include "platform/runtime/transform.h"

void RotateObject::Update() {
  const float step = speed * static_cast<float>(plat::Time::DeltaTime());
  deg -= step;
  // The flat scene has only the depth axis; turns about x or y have nothing to act on.
  if (onZ) GetTransform().SetLocalRotation(GetTransform().LocalRotation() - step);
}
