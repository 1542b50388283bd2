#include "game/world_daylight.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"

namespace {

// Shows the object's picture at `alpha`, and hides it when it would not show.
void ShowAt(plat::Object* object, float alpha) {
  if (object == nullptr) return;
  object->SetActive(alpha > 0.0f);
  if (plat::SpriteRenderer* renderer = object->GetComponent<plat::SpriteRenderer>()) {
    plat::Color c = renderer->GetColor();
    c.a = alpha;
    renderer->SetColor(c);
  }
}

}  // namespace

float WorldDaylight::Warmth() const { return std::clamp(_darkness / kSunsetDarkness, 0.0f, 1.0f); }

float WorldDaylight::Night() const {
  return std::clamp((_darkness - kSunsetDarkness) / (kNightDarkness - kSunsetDarkness), 0.0f, 1.0f);
}

void WorldDaylight::SetDarkness(float darkness) {
  _darkness = std::clamp(darkness, 0.0f, 1.0f);
  const float warmth = Warmth(), night = Night();
  for (const Picture& picture : _pictures) {
    plat::Object* day = picture.day.Get();
    plat::Object* sunset = picture.sunset.Get();
    plat::Object* nightPicture = picture.night.Get();
    ShowAt(sunset, nightPicture != nullptr && night >= 1.0f ? 0.0f : warmth);
    ShowAt(nightPicture, night);
    // The variants are children of the day picture: it stays active, and only its own
    // renderer hides once a variant covers it whole.
    if (day != nullptr)
      if (plat::SpriteRenderer* renderer = day->GetComponent<plat::SpriteRenderer>())
        renderer->SetEnabled(!((sunset != nullptr && warmth >= 1.0f) || (nightPicture != nullptr && night >= 1.0f)));
    if (picture.sinks && day != nullptr) {
      const float t = 0.5f * warmth + 0.5f * night;
      const plat::Vector3 at = day->GetTransform().LocalPosition();
      day->GetTransform().SetLocalPosition({picture.position.x + (picture.sunk.x - picture.position.x) * t,
                                            picture.position.y + (picture.sunk.y - picture.position.y) * t, at.z});
    }
  }
}
