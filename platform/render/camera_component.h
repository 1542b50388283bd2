#pragma once
// CameraComponent: the scene component that carries a render Camera; the camera's position is
// its object's. Depends on Camera and RenderTarget, and on the scene runtime; registers itself
// with the runtime's RenderSystem while enabled.
//
// The main camera is the first enabled camera, in the order they were enabled, whose object is
// tagged "MainCamera". The surface size a camera works on is, in this order: its off-screen
// target's size, the size set on its Camera (pixelWidth / pixelHeight), the render system's
// screen size.

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_target.h"
#include "platform/runtime/component.h"

namespace plat {

class CameraComponent : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  // The main camera of the current runtime, or null.
  static CameraComponent* Main();

  // The authored camera values; its position is replaced by the object's when used.
  Camera& GetCamera() { return _camera; }
  const Camera& GetCamera() const { return _camera; }

  float OrthographicSize() const { return _camera.orthographicSize; }
  void SetOrthographicSize(float halfHeight) { _camera.orthographicSize = halfHeight; }
  ClearMode GetClearMode() const { return _camera.clearMode; }
  void SetClearMode(ClearMode mode) { _camera.clearMode = mode; }
  Color BackgroundColor() const { return _camera.backgroundColor; }
  void SetBackgroundColor(Color color) { _camera.backgroundColor = color; }
  std::uint32_t CullingMask() const { return _camera.cullingMask; }
  void SetCullingMask(std::uint32_t mask) { _camera.cullingMask = mask; }
  int Depth() const { return _camera.depth; }
  void SetDepth(int depth) { _camera.depth = depth; }
  // The size of the surface the camera shows on when it has no target; 0 x 0 uses the screen.
  void SetPixelSize(int width, int height);

  // An off-screen target: Render() draws there. Null detaches it.
  void SetTargetTexture(std::shared_ptr<RenderTarget> target) { _target = std::move(target); }
  const std::shared_ptr<RenderTarget>& TargetTexture() const { return _target; }

  // The camera as it stands now: position from the object, surface size resolved.
  Camera Snapshot() const;
  Vector2 WorldToScreenPoint(Vector2 world) const { return Snapshot().WorldToScreenPoint(world); }
  Vector2 ScreenToWorldPoint(Vector2 screen) const { return Snapshot().ScreenToWorldPoint(screen); }

  // Renders once into the off-screen target (logged and 0 without one). Returns the number of
  // sprites drawn.
  int Render();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Camera _camera;
  std::shared_ptr<RenderTarget> _target;
};

}  // namespace plat
