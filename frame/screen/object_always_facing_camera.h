#pragma once
// ObjectAlwaysFacingCamera: after every frame's updates, gives its object the main camera's
// orientation so that it faces the camera. Depends on the renderer's CameraComponent (the main
// camera, taken at the first frame) and the runtime's Transform (a turn about the depth axis).

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace plat {
class CameraComponent;
}

class ObjectAlwaysFacingCamera : public plat::Component {
 public:
  plat::Ref<plat::CameraComponent> _mainCamera;

 protected:
  void Start() override;
  void LateUpdate() override;
};
