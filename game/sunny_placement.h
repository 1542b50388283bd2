#pragma once
// SunnyPlacement: where the game's guide stands, on the root that holds it and its bubbles.
// - It keeps clear of the animal it asks for: while that animal shows, the guide and its
//   picture bubble stand in the lower corner where they cover less of it (the left one, with
//   the bubble to the guide's right, or the mirror of it on the right), and change corners
//   when the animal comes under them (the child drags the world, the animal walks).
// - It is on screen once: while another guide shows over it (the photo viewer's, the card's),
//   it is folded away (scale 0) and comes back when that one goes; its routines go on.
// Depends on the guide's picture bubble (its place), the target's sprite, the main camera
// and the interface (canvas, rectangle).

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class BulleImage;
class CibleController;
class SunnyController;

namespace plat {
class RectTransform;
}

class SunnyPlacement : public plat::Component {
 public:
  // A rectangle on screen, in pixels: x, y of its lower left corner.
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    float OverlapWith(const Box& o) const;
  };

  // ---- authored fields ----
  SunnyController* _guide = nullptr;
  BulleImage* _bulleImage = nullptr;

  // The animal the guide asks for now (none: it stands where it is).
  void KeepClearOf(plat::Ref<CibleController> target) { _target = target; }
  bool IsOnRight() const { return _isOnRight; }
  bool IsGivingWay() const { return _isGivingWay; }
  // The guide's and its picture bubble's boxes on screen where they stand now.
  Box GuideBox() const;
  Box BubbleBox() const;

 protected:
  void LateUpdate() override;

 private:
  void MoveToOtherSide();
  bool IsAnotherGuideOver() const;
  plat::RectTransform* RootRect() const;

  plat::Ref<CibleController> _target;
  bool _isOnRight = false;
  bool _isGivingWay = false;
};
