#pragma once
// Piece: one piece of the photo viewer's jigsaw: a selectable item of touch input that a finger
// drags (with the Draggable beside it); released near its home it jumps exactly home. It reports
// its pick-up and release on "OnDragAndDropItem". Depends on the touch-input selectable, the
// interface's images and canvas groups, the event channels and the tweens (a piece taken in
// hand stops being scattered).
//
// Home is the piece's local position as the layout places it, taken when the piece wakes (the
// layout builds it at home), before the viewer scatters it.
//
// The photo shown by a piece is the part of the whole photo under the piece's rectangle, cut
// out by the mask's outline: InitPiece makes that picture once, at the mask's size, and puts it
// on `_photo` (our interface draws no stencil, so the mask's clipping is done in the picture).

#include <memory>

#include "frame/core/game_event.h"
#include "platform/input/selectable.h"
#include "platform/render/render_math.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"

namespace plat {
class CanvasGroup;
class UiImage;
}  // namespace plat

class Piece : public plat::Selectable {
 public:
  // Distance to home (layout units, in the plane) under which a released piece jumps home.
  static constexpr float kDistanceAuCentre = 50.0f;
  // Squared distance to home (three coordinates) under which a piece counts as home.
  static constexpr float kBonnePlaceEpsilon = 1e-10f;

  // ---- authored fields ----
  // Shows the photo cut by the mask.
  plat::UiImage* _photo = nullptr;
  // The shadow under the piece; hidden while the piece lies home.
  plat::UiImage* _ombre = nullptr;
  // The piece's outline; its alpha is the piece's coverage.
  plat::UiImage* _mask = nullptr;
  plat::CanvasGroup* _canvasGroup = nullptr;
  int _numPiece = 0;
  // The part of the whole photo under the piece's rectangle, in fractions of the photo
  // (x, y from its lower-left corner); it may reach outside [0, 1] where the mask is empty.
  plat::Rect _photoRect;
  float _distanceAuCentre = kDistanceAuCentre;

  // ---- operations ----
  int numPiece() const { return _numPiece; }
  // Puts the part of the photo under this piece, cut by the mask, on `_photo`.
  void InitPiece(const std::shared_ptr<const plat::Sprite>& sprite);
  // Group opacity: 0 hides the piece, anything else shows it.
  void ChangeAlpha(int alpha);
  // Exactly home (squared distance in three coordinates below 1e-10).
  bool isPieceBonnePlace() const;
  plat::Vector3 PositionOriginale() const { return _positionOriginale; }

  // The picture of one piece: `photo` sampled over `photoRect` (fractions of the photo) at the
  // mask's size, each pixel's alpha the mask's alpha times the photo's; without a mask, the
  // rectangle at the photo's resolution. Nothing when a picture is empty.
  static std::shared_ptr<plat::Sprite> CutPicture(const plat::Sprite& photo, const plat::Rect& photoRect,
                                                  const plat::Sprite* mask);

 protected:
  void Awake() override;
  void OnSelected() override;
  void OnDeselected() override;

 private:
  void Raise(plat::ObjectRef drag);

  plat::Vector3 _positionOriginale;
  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropItem;
};
