/*
 * Joins stored draw settings with the object's current transform, and keeps the component
 * registered with the render system between enable and disable. The visibility id taken at
 * construction is the key for later queries.
 */
#include "platform/render/sprite_renderer.h"

#include <atomic>

#include "platform/render/render_system.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace plat {
namespace {

std::atomic<std::uint64_t> g_nextVisibilityId{1};

}  // namespace

SpriteRenderer::SpriteRenderer() : _visibilityId(g_nextVisibilityId.fetch_add(1)) {}

DrawItem SpriteRenderer::BuildDrawItem() const {
  // Working on a copy leaves the stored item holding settings only; placement and enabled state
  // are recomputed at each call.
  DrawItem item = _item;
  const Transform& t = GetTransform();
  const Vector3 position = t.Position();
  const Vector3 scale = t.LossyScale();
  item.transform.position = {position.x, position.y};
  item.transform.rotation = t.Rotation();
  item.transform.scale = {scale.x, scale.y};
  item.enabled = IsActiveAndEnabled();
  return item;
}

bool SpriteRenderer::IsVisible() const {
  const RenderSystem* system = RenderSystem::Find();
  // Without a render system the answer is false.
  return system && system->IsVisible(_visibilityId);
}

void SpriteRenderer::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void SpriteRenderer::OnDisable() {
  if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace plat
