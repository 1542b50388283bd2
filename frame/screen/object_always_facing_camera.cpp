/*
 * Copies onto the object, in each LateUpdate, the rotation of the camera found in Start.
 */
#include "frame/screen/object_always_facing_camera.h"

#include "platform/render/camera_component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

void ObjectAlwaysFacingCamera::Start() {
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (!camera) {
    plat::Log::Warning("ObjectAlwaysFacingCamera: no main camera for " + GetObject().Name());
    return;
  }
  _mainCamera = camera->RefAs<plat::CameraComponent>();
}

void ObjectAlwaysFacingCamera::LateUpdate() {
  // Null when Start found no camera or the camera is gone; the object then keeps its last
  // rotation.
  plat::CameraComponent* camera = _mainCamera.Get();
  if (!camera) return;
  GetTransform().SetRotation(camera->GetTransform().Rotation());
}
