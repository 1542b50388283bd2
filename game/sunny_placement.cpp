/*
 * Once a frame, after the other updates, the root is first folded away or restored according to
 * the other guides on screen, and only then placed. Placement compares areas in screen pixels:
 * what the guide and its bubble cover of the animal now, against what their mirror images would
 * cover. The side changes only when the mirror covers less. A change mirrors the root, its
 * children and the bubble's stored home together, so a second change brings back the first layout.
 */
#include "game/sunny_placement.h"

#include <algorithm>
#include <cmath>

#include "game/bulle_image.h"
#include "game/cible_controller.h"
#include "game/sunny_controller.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace {

// Corners 0 and 2 are opposite ones; taking the minimum and the absolute difference keeps width
// and height positive even when a scale flips the rectangle.
SunnyPlacement::Box BoxOf(const plat::RectTransform& rect) {
  rect.Sync();
  const auto corners = rect.WorldCorners();
  return {std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
          std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
}

// The box mirrored across the screen's middle, where the other side puts it.
SunnyPlacement::Box Mirrored(const SunnyPlacement::Box& b) {
  // x is a left edge, so the width is subtracted too: on a 1000 pixel screen, a box at 50 that is
  // 200 wide goes to 750.
  return {static_cast<float>(plat::Screen::Width()) - b.x - b.width, b.y, b.width, b.height};
}

}  // namespace

float SunnyPlacement::Box::OverlapWith(const Box& o) const {
  const float w = std::min(x + width, o.x + o.width) - std::max(x, o.x);
  const float h = std::min(y + height, o.y + o.height) - std::max(y, o.y);
  // Both sides must be positive: two boxes apart on both axes give two negative values, whose
  // product would pass for an overlap. Boxes that only touch give 0.
  return w > 0 && h > 0 ? w * h : 0.0f;
}

plat::RectTransform* SunnyPlacement::RootRect() const { return GetObject().GetComponent<plat::RectTransform>(); }

SunnyPlacement::Box SunnyPlacement::GuideBox() const {
  const auto* rect = _guide != nullptr ? _guide->GetObject().GetComponent<plat::RectTransform>() : nullptr;
  return rect != nullptr ? BoxOf(*rect) : Box{};
}

SunnyPlacement::Box SunnyPlacement::BubbleBox() const {
  // Where the bubble shows, even while it is parked: its box moved to its own place.
  if (_bulleImage == nullptr) return {};
  const auto* rect = _bulleImage->GetObject().GetComponent<plat::RectTransform>();
  if (rect == nullptr) return {};
  Box box = BoxOf(*rect);
  const plat::Vector3 at = _bulleImage->GetObject().GetTransform().LocalPosition();
  const plat::Vector3 home = _bulleImage->BackupPosition();
  const plat::Vector3 scale = GetObject().GetTransform().LossyScale();
  // The positions are local, so the root's scale turns their difference into pixels: from 900 to a
  // home at 100 with scale 0.5, the box moves by -400.
  box.x += (home.x - at.x) * scale.x;
  box.y += (home.y - at.y) * scale.y;
  return box;
}

bool SunnyPlacement::IsAnotherGuideOver() const {
  const plat::Canvas* own = plat::Canvas::Of(GetObject());
  const int ownOrder = own != nullptr ? own->sortingOrder : 0;
  for (SunnyController* other : plat::Runtime::Current().FindObjectsOfType<SunnyController>()) {
    if (other == _guide || !other->GetObject().ActiveInHierarchy()) continue;
    const plat::Canvas* canvas = plat::Canvas::Of(other->GetObject());
    // The order must be strictly higher, so two guides on canvases of equal order never fold each
    // other away.
    if (canvas == nullptr || canvas == own || !canvas->Enabled() || canvas->sortingOrder <= ownOrder) continue;
    const auto* rect = other->GetObject().GetComponent<plat::RectTransform>();
    if (rect == nullptr) continue;
    const Box box = BoxOf(*rect);
    const float cx = box.x + box.width * 0.5f, cy = box.y + box.height * 0.5f;
    // The centre decides: a guide parked off screen, or folded to zero width, does not count as
    // showing.
    if (box.width > 0 && cx >= 0 && cy >= 0 && cx <= static_cast<float>(plat::Screen::Width()) &&
        cy <= static_cast<float>(plat::Screen::Height()))
      return true;
  }
  return false;
}

void SunnyPlacement::MoveToOtherSide() {
  _isOnRight = !_isOnRight;
  if (plat::RectTransform* root = RootRect()) {
    const plat::Vector2 anchor = root->AnchorMin();
    const plat::Vector2 position = root->AnchoredPosition();
    // An anchor at 0 with offset 30 becomes an anchor at 1 with offset -30, the same distance from
    // the opposite edge.
    root->SetAnchors({1 - anchor.x, anchor.y}, {1 - anchor.x, anchor.y});
    root->SetAnchoredPosition({-position.x, position.y});
  }
  // The bubbles go to the guide's other side.
  for (plat::Object* child : GetObject().Children()) {
    // The bubble may be parked away from its home, so its current position is left alone and its
    // home is mirrored below.
    if (_bulleImage != nullptr && child == &_bulleImage->GetObject()) continue;
    if (auto* rect = child->GetComponent<plat::RectTransform>()) {
      const plat::Vector2 position = rect->AnchoredPosition();
      if (position.x != 0) rect->SetAnchoredPosition({-position.x, position.y});
    }
  }
  if (_bulleImage != nullptr) {
    const plat::Vector3 home = _bulleImage->BackupPosition();
    _bulleImage->MoveBackupPosition({-home.x, home.y, home.z});
  }
}

void SunnyPlacement::LateUpdate() {
  const bool isGivingWay = IsAnotherGuideOver();
  // The scale is written only when the state changes, not every frame.
  if (isGivingWay != _isGivingWay) {
    _isGivingWay = isGivingWay;
    GetObject().GetTransform().SetLocalScale(isGivingWay ? plat::Vector3{0, 0, 0} : plat::Vector3{1, 1, 1});
  }
  CibleController* target = _target.Get();
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (isGivingWay || target == nullptr || camera == nullptr || !target->GetObject().ActiveInHierarchy()) return;
  const plat::SpriteRenderer* renderer = target->GetSpriteRenderer();
  if (renderer == nullptr || renderer->Bounds().IsEmpty()) return;
  const plat::Rect bounds = renderer->Bounds();
  const plat::Vector2 lo = camera->WorldToScreenPoint({bounds.x, bounds.y});
  const plat::Vector2 hi = camera->WorldToScreenPoint({bounds.XMax(), bounds.YMax()});
  const Box animal{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
  const Box guide = GuideBox(), bubble = BubbleBox();
  const float here = guide.OverlapWith(animal) + bubble.OverlapWith(animal);
  // Nothing covered means no move, so the guide stays on its current side once the animal has
  // left.
  if (here <= 0) return;
  const float there = Mirrored(guide).OverlapWith(animal) + Mirrored(bubble).OverlapWith(animal);
  // A tie stays put; with "less or equal", equal covers would make the guide switch sides every
  // frame.
  if (there < here) MoveToOtherSide();
}
