/*
 * Keeps one render system for each runtime and serves it in two separate ways. Rendering on demand
 * gathers the enabled sprites afresh, draws them through the renderer and then calls the
 * end-of-camera listeners. The frame pass draws nothing: it compares the registered sprites with
 * the registered cameras, notifies the objects whose visibility changed and then updates the touch
 * camera. Both ways call outside code that may enable, disable or destroy things, so references or
 * copies are collected first and checked again before each use. Sprites and cameras are held as
 * raw pointers, so each must unregister before it dies.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/input/touch_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_listener.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// One render system per runtime; the runtime's frame system owns it, so it ends with it.
std::map<Runtime*, std::weak_ptr<RenderSystem>>& ByRuntime() {
  // Weak entries let a system end with its runtime; the map alone keeps none alive.
  static std::map<Runtime*, std::weak_ptr<RenderSystem>> byRuntime;
  return byRuntime;
}

// The enabled visibility listeners of the object, then the notification to each of them.
void Notify(const ObjectRef& ref, bool visible) {
  Object* object = ref.Get();
  if (!object || object->IsPendingDestroy() || !object->ActiveInHierarchy()) return;
  // References are gathered before any call because a listener may change the component list being
  // walked; each one is resolved again just before its turn.
  std::vector<Ref<Component>> listeners;
  for (const auto& c : object->Components())
    if (dynamic_cast<IVisibilityListener*>(c.get())) listeners.push_back(c->GetRef());
  for (auto& listenerRef : listeners) {
    Component* c = listenerRef.Get();
    if (!c || c->IsPendingDestroy() || !c->IsActiveAndEnabled()) continue;
    auto* listener = dynamic_cast<IVisibilityListener*>(c);
    if (visible)
      listener->OnBecameVisible();
    else
      listener->OnBecameInvisible();
  }
}

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime) : _runtime(runtime) {
  SetScreenSize(Device::Info().screenWidth, Device::Info().screenHeight);
}

RenderSystem* RenderSystem::Current() {
  if (!Runtime::HasCurrent()) {
    Log::Error("RenderSystem: there is no runtime");
    return nullptr;
  }
  auto& byRuntime = ByRuntime();
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  // The lookup inserts an empty entry for a runtime seen for the first time; it is filled below
  // once the system exists.
  if (auto found = byRuntime[&rt].lock()) return found.get();
  auto system = std::make_shared<RenderSystem>(rt);
  byRuntime[&rt] = system;
  // The captured shared pointer is the lasting owner. Without it the system would be destroyed on
  // return and the raw pointer would dangle.
  rt.AddSystem(FramePhase::Render, [system] { system->RunFrame(); });
  return system.get();
}

RenderSystem* RenderSystem::Find() {
  if (!Runtime::HasCurrent()) return nullptr;
  auto& byRuntime = ByRuntime();
  const auto it = byRuntime.find(&Runtime::Current());
  if (it == byRuntime.end()) return nullptr;
  return it->second.lock().get();  // the frame system keeps it alive while the runtime lives
}

// ---- rendering on demand --------------------------------------------------------------------

std::vector<DrawItem> RenderSystem::CollectDrawItems() const {
  std::vector<DrawItem> items;
  // Asks the runtime instead of walking _sprites, which is in registration order, not scene order.
  for (SpriteRenderer* renderer : _runtime.FindObjectsOfType<SpriteRenderer>())
    if (renderer->IsActiveAndEnabled()) items.push_back(renderer->BuildDrawItem());
  return items;
}

int RenderSystem::Render(CameraComponent& camera, RenderTarget& target) {
  // The depth stays raised until the last listener has returned, so a listener that calls Render
  // or RenderAll draws nothing and gets 0.
  if (_renderDepth > 0) {
    Log::Error("RenderSystem: render of " + camera.Name() +
               " asked while a camera is rendering, refused");
    return 0;
  }
  if (target.Empty()) {
    Log::Error("RenderSystem: render of " + camera.Name() + " into an empty target, refused");
    return 0;
  }
  const std::vector<DrawItem> items = CollectDrawItems();
  Camera view = camera.Snapshot();
  // The target's size replaces the camera's own in this copy only; the component is left
  // unchanged.
  view.pixelWidth = target.Width();
  view.pixelHeight = target.Height();
  ++_renderDepth;
  const int drawn = _renderer.Render(view, items, target, _settings);
  ++_renderCount;
  // A snapshot: listeners may add or remove listeners; one removed meanwhile is skipped.
  const std::vector<Listener> listeners = _listeners;
  // A listener may destroy the camera; the remaining listeners are then skipped, since they would
  // receive a dead reference.
  Ref<Component> cameraRef = camera.GetRef();
  for (const Listener& l : listeners) {
    if (!cameraRef.IsAlive()) break;
    const bool present = std::any_of(_listeners.begin(), _listeners.end(),
                                     [&](const Listener& x) { return x.id == l.id; });
    if (present) l.fn(camera, target);
  }
  --_renderDepth;
  return drawn;
}

int RenderSystem::Render(CameraComponent& camera) {
  const std::shared_ptr<RenderTarget> target = camera.TargetTexture();
  if (!target) {
    Log::Error("RenderSystem: camera " + camera.Name() + " has no target to render into");
    return 0;
  }
  return Render(camera, *target);
}

int RenderSystem::RenderAll(RenderTarget& target) {
  // References, because listeners run between renders and may destroy or disable a later camera,
  // which is then skipped. The stable sort keeps enable order among equal depths: A, B, C with
  // depths 1, 0, 1 render as B, A, C.
  std::vector<Ref<Component>> cameras;
  for (CameraComponent* c : _cameras) cameras.push_back(c->GetRef());
  std::stable_sort(cameras.begin(), cameras.end(), [](auto& l, auto& r) {
    return static_cast<CameraComponent*>(l.Get())->Depth() <
           static_cast<CameraComponent*>(r.Get())->Depth();
  });
  int drawn = 0;
  for (auto& ref : cameras)
    if (auto* c = static_cast<CameraComponent*>(ref.Get()); c && c->IsActiveAndEnabled())
      drawn += Render(*c, target);
  return drawn;
}

int RenderSystem::AddEndOfCameraListener(EndOfCameraListener listener) {
  // Ids count up and are not reused, so a stale id cannot remove a newer listener.
  const int id = _nextListenerId++;
  _listeners.push_back({id, std::move(listener)});
  return id;
}

void RenderSystem::RemoveEndOfCameraListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void RenderSystem::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("RenderSystem: screen size " + std::to_string(width) + " x " +
                 std::to_string(height) + " raised to at least 1 x 1");
  }
  // Each side is raised on its own: 0 x 600 becomes 1 x 600.
  _screenWidth = std::max(width, 1);
  _screenHeight = std::max(height, 1);
}

// ---- cameras and registration ---------------------------------------------------------------

CameraComponent* RenderSystem::MainCamera() const {
  for (CameraComponent* c : _cameras)
    if (c->GetObject().Tag() == CameraComponent::kMainCameraTag) return c;
  return nullptr;
}

void RenderSystem::Register(SpriteRenderer* renderer) {
  if (std::find(_sprites.begin(), _sprites.end(), renderer) != _sprites.end()) return;
  _sprites.push_back(renderer);
  // A sprite enabled again before the next pass is no longer departed; off, on, off within one
  // frame therefore leaves a single entry.
  std::erase_if(_departed, [&](const Departed& d) { return d.id == renderer->VisibilityId(); });
}

void RenderSystem::Unregister(SpriteRenderer* renderer) {
  const auto it = std::find(_sprites.begin(), _sprites.end(), renderer);
  if (it == _sprites.end()) return;
  _sprites.erase(it);
  // Only a sprite last counted visible is owed a notice. The object's reference is kept because
  // the renderer may be gone by the next pass.
  if (_tracker.IsVisible(renderer->VisibilityId()))
    _departed.push_back({renderer->VisibilityId(), renderer->GetObject().GetRef()});
}

void RenderSystem::Register(CameraComponent* camera) {
  if (std::find(_cameras.begin(), _cameras.end(), camera) == _cameras.end())
    _cameras.push_back(camera);
}

void RenderSystem::Unregister(CameraComponent* camera) { std::erase(_cameras, camera); }

// ---- the frame pass -------------------------------------------------------------------------

void RenderSystem::RunFrame() {
  // Visibility goes first, so the touch camera reflects any camera change its listeners make.
  UpdateVisibility();
  FollowMainCameraWithTouch();
}

void RenderSystem::UpdateVisibility() {
  // Departed sprites count here too, or disabling the last sprite would never be notified.
  if (_sprites.empty() && _departed.empty()) return;
  _items.clear();
  _probes.clear();
  _views.clear();
  _items.reserve(_sprites.size());
  for (SpriteRenderer* s : _sprites) _items.push_back(s->BuildDrawItem());
  // Probes point into _items, so they are built only once that vector has stopped growing.
  for (std::size_t i = 0; i < _sprites.size(); ++i)
    _probes.push_back({_sprites[i]->VisibilityId(), &_items[i]});
  for (CameraComponent* c : _cameras) _views.push_back(c->Snapshot());
  const std::vector<VisibilityChange> changes = _tracker.Update(_probes, _views);

  // Gather who hears what before calling anyone: listeners may enable, disable or destroy.
  std::vector<std::pair<ObjectRef, bool>> notices;
  for (const VisibilityChange& change : changes) {
    const auto sprite = std::find_if(_sprites.begin(), _sprites.end(), [&](SpriteRenderer* s) {
      return s->VisibilityId() == change.id;
    });
    if (sprite != _sprites.end()) {
      notices.emplace_back((*sprite)->GetObject().GetRef(), change.visible);
      continue;
    }
    const auto gone = std::find_if(_departed.begin(), _departed.end(),
                                   [&](const Departed& d) { return d.id == change.id; });
    if (gone != _departed.end()) notices.emplace_back(gone->object, false);
  }
  // Cleared before notifying: a listener that disables a visible sprite adds a new entry, which
  // must survive until the next pass.
  _departed.clear();
  for (auto& [object, visible] : notices) Notify(object, visible);
}

void RenderSystem::FollowMainCameraWithTouch() {
  CameraComponent* main = MainCamera();
  // The touch camera is cleared only if this system set it. Without touch input the flag stays as
  // it is, so a pending clear is tried again next frame.
  if (!main && !_touchFollowsMain) return;
  TouchInput* touch = TouchInput::Current();
  if (!touch) return;
  if (main) {
    touch->SetCamera(main->Snapshot());
    _touchFollowsMain = true;
  } else {
    touch->ClearCamera();
    _touchFollowsMain = false;
  }
}

}  // namespace plat
