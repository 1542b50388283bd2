#pragma once
// Helpers for the scene-side render tests: a camera object whose world unit is one pixel of
// its surface, a sprite object, and a component that journals the visibility it hears.
// Depends on the render module's scene components and the renderer test helpers.

#include <string>
#include <vector>

#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_listener.h"
#include "platform/runtime/object.h"
#include "tests/platform/render/render_fixture.h"

namespace rendertest {

// A camera over world (0, 0)..(width, height) on a width x height surface, at z -10.
inline plat::CameraComponent* AddPixelCamera(plat::Object* object, int width, int height,
                                             plat::Color background = {0, 0, 0, 1}) {
  auto* camera = object->AddComponentWith<plat::CameraComponent>([&](plat::CameraComponent& c) {
    c.SetOrthographicSize(height / 2.0f);
    c.SetBackgroundColor(background);
    c.SetPixelSize(width, height);
  });
  object->GetTransform().SetPosition({width / 2.0f, height / 2.0f, -10});
  return camera;
}

inline plat::Object* MainCameraObject(int width, int height, plat::Color background = {0, 0, 0, 1}) {
  plat::Object* o = plat::Object::Create("Main Camera");
  o->SetTag(plat::CameraComponent::kMainCameraTag);
  AddPixelCamera(o, width, height, background);
  return o;
}

// An object showing a one-pixel-per-unit sprite with its pivot at the bottom-left.
inline plat::SpriteRenderer* AddSpriteObject(const std::string& name, plat::Vector3 position,
                                             std::shared_ptr<plat::Texture> texture,
                                             plat::Object* parent = nullptr) {
  plat::Object* o = plat::Object::Create(name, parent);
  o->GetTransform().SetPosition(position);
  auto* renderer = o->AddComponent<plat::SpriteRenderer>();
  renderer->SetSprite(UnitSprite(std::move(texture)));
  return renderer;
}

class SeenJournal : public plat::Component, public plat::IVisibilityListener {
 public:
  explicit SeenJournal(std::vector<std::string>* journal) : _journal(journal) {}
  void OnBecameVisible() override { _journal->push_back(Name() + " visible"); }
  void OnBecameInvisible() override { _journal->push_back(Name() + " invisible"); }

 private:
  std::vector<std::string>* _journal;
};

}  // namespace rendertest
