#pragma once
// NightEyesOverlay: the animals' eyes glowing through the night's darkness. The darkness is an
// image over the world, so the eyes the targets show at night (their "yeux" sprites, each on
// the eye of its animal) would lie under it; this component, on the darkness's canvas after
// the darkness image, draws each shown pair again above it, at the place and size the main
// camera shows them, while the darkness shows. Eyes hidden (the lamp lit, the animal found, the night over) draw nothing.
// Depends on the render system (the main camera and the sprite renderers), the interface
// (canvas, rectangle, image).

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plat {
class UiImage;
}

class NightEyesOverlay : public plat::Component {
 public:
  // The name of the eyes' objects under the targets.
  static constexpr const char* kEyesName = "yeux";
  // The darkness image: the eyes are drawn while it shows.
  plat::ObjectRef _darkness;

 protected:
  void LateUpdate() override;

 private:
  std::vector<plat::UiImage*> _images;
};
