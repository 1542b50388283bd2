#pragma once
// RenderSystem: the scene side of rendering for one runtime: the enabled sprite renderers and
// cameras, renders on demand, the end-of-camera notification, the fog switch, and once per
// frame the visibility notifications and the touch input's world camera. Depends on Renderer,
// VisibilityTracker, SpriteRenderer, CameraComponent, the scene runtime (a frame system at
// FramePhase::Render) and TouchInput (kept on the main camera).
//
// Nothing is drawn unless someone calls Render (a capture, a screenshot, a test): a headless
// frame costs one bounds test per enabled sprite and camera and raises no end-of-camera
// notification.
//
// The frame pass, in order: every enabled sprite is tested against every enabled camera (each
// on its own surface size); the objects of sprites that came into view hear OnBecameVisible,
// those that left every view (or whose renderer was disabled while seen, its object staying
// active) hear OnBecameInvisible; then the touch input takes the main camera, and gives it up
// when the main camera is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/visibility_tracker.h"
#include "platform/runtime/object.h"

namespace plat {

class Runtime;
class SpriteRenderer;
class CameraComponent;

class RenderSystem {
 public:
  using EndOfCameraListener = std::function<void(CameraComponent& camera, RenderTarget& target)>;

  explicit RenderSystem(Runtime& runtime);
  // The current runtime's render system, made at first use; null (logged) without a runtime.
  static RenderSystem* Current();
  // The current runtime's render system when one was made, else null; never makes one.
  static RenderSystem* Find();

  // ---- rendering on demand ----
  // Clears as the camera says and draws the enabled sprites of the open scenes (persistent
  // ones included) that it sees, sorted by layer, order, then scene order; then tells the
  // end-of-camera listeners. Returns the number of sprites drawn. A render asked from inside
  // an end-of-camera listener is refused (logged, 0).
  int Render(CameraComponent& camera, RenderTarget& target);
  // Into the camera's off-screen target; logged and 0 without one.
  int Render(CameraComponent& camera);
  // Every enabled camera in increasing depth (then enable order) into one target: the screen.
  int RenderAll(RenderTarget& target);
  // The enabled sprites of the open scenes in scene order, as they stand now.
  std::vector<DrawItem> CollectDrawItems() const;
  // Renders made so far (a headless frame makes none by itself).
  std::uint64_t RenderCount() const { return _renderCount; }

  // Called after each camera rendered, with the target it drew into, in the order added.
  int AddEndOfCameraListener(EndOfCameraListener listener);
  void RemoveEndOfCameraListener(int id);

  // ---- scene-wide settings ----
  RenderSettings& Settings() { return _settings; }
  bool Fog() const { return _settings.fog; }
  void SetFog(bool fog) { _settings.fog = fog; }
  // The surface of cameras with no target and no size of their own. Starts at the device's
  // screen size; sizes below 1 become 1 (logged).
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return _screenWidth; }
  int ScreenHeight() const { return _screenHeight; }

  // ---- cameras ----
  // Enabled cameras in the order they were enabled.
  const std::vector<CameraComponent*>& Cameras() const { return _cameras; }
  CameraComponent* MainCamera() const;

  // ---- registration (SpriteRenderer / CameraComponent enable and disable) ----
  void Register(SpriteRenderer* renderer);
  void Unregister(SpriteRenderer* renderer);
  void Register(CameraComponent* camera);
  void Unregister(CameraComponent* camera);
  bool IsVisible(std::uint64_t visibilityId) const { return _tracker.IsVisible(visibilityId); }

  // The frame pass (the runtime calls it at the render phase).
  void RunFrame();

 private:
  struct Departed {
    std::uint64_t id;
    ObjectRef object;
  };
  struct Listener {
    int id;
    EndOfCameraListener fn;
  };
  void UpdateVisibility();
  void FollowMainCameraWithTouch();

  Runtime& _runtime;
  Renderer _renderer;
  RenderSettings _settings;
  VisibilityTracker _tracker;
  std::vector<SpriteRenderer*> _sprites;
  std::vector<CameraComponent*> _cameras;
  std::vector<Departed> _departed;
  std::vector<Listener> _listeners;
  int _nextListenerId = 1;
  int _screenWidth = 1;
  int _screenHeight = 1;
  int _renderDepth = 0;
  std::uint64_t _renderCount = 0;
  bool _touchFollowsMain = false;
  // Scratch of the frame pass.
  std::vector<DrawItem> _items;
  std::vector<VisibilityProbe> _probes;
  std::vector<Camera> _views;
};

}  // namespace plat
