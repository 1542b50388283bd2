#include "platform/render/camera_component.h"

#include <string>

#include "platform/render/render_system.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace plat {

CameraComponent* CameraComponent::Main() {
  const RenderSystem* system = RenderSystem::Find();
  return system ? system->MainCamera() : nullptr;
}

void CameraComponent::SetPixelSize(int width, int height) {
  if (width < 0 || height < 0) {
    Log::Warning("CameraComponent: negative surface size " + std::to_string(width) + " x " +
                 std::to_string(height) + " on " + Name() + ", the screen's is used");
    width = height = 0;
  }
  _camera.pixelWidth = width;
  _camera.pixelHeight = height;
}

Camera CameraComponent::Snapshot() const {
  Camera camera = _camera;
  const Vector3 position = GetTransform().Position();
  camera.position = {position.x, position.y};
  if (_target && !_target->Empty()) {
    camera.pixelWidth = _target->Width();
    camera.pixelHeight = _target->Height();
  } else if (camera.pixelWidth <= 0 || camera.pixelHeight <= 0) {
    const RenderSystem* system = RenderSystem::Find();
    camera.pixelWidth = system ? system->ScreenWidth() : Device::Info().screenWidth;
    camera.pixelHeight = system ? system->ScreenHeight() : Device::Info().screenHeight;
  }
  return camera;
}

int CameraComponent::Render() {
  RenderSystem* system = RenderSystem::Current();
  return system ? system->Render(*this) : 0;
}

void CameraComponent::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void CameraComponent::OnDisable() {
  if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace plat
