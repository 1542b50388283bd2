#pragma once
// TapWorldPoint: where a finger touches the world, seen through the main camera. Depends on
// the camera component and the finger record; the world's sprites test taps with it.

#include <optional>

#include "platform/input/finger.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/ref.h"

// The finger's screen position (depth 0) in world units; the camera taken at creation is
// refreshed from the main camera when it is gone. Nothing, logged, without a camera.
inline std::optional<plat::Vector2> TapWorldPoint(const plat::Finger& finger,
                                                  plat::Ref<plat::CameraComponent>& mainCamera) {
  if (!mainCamera.IsAlive()) {
    plat::CameraComponent* main = plat::CameraComponent::Main();
    if (main == nullptr) {
      plat::Log::Warning("Attention: pas de caméra principale pour le toucher");
      return std::nullopt;
    }
    mainCamera = main->RefAs<plat::CameraComponent>();
  }
  return mainCamera->ScreenToWorldPoint(finger.screenPosition);
}
