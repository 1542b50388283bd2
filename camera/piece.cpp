/*
 * Cuts a jigsaw piece's picture out of the photo and handles its pick-up and release. Awake
 * records the home position that both the snap on release and isPieceBonnePlace compare against,
 * so it must run before the piece is moved. Selecting raises an event carrying the piece's object,
 * and deselecting raises one with an empty reference.
 */
#include "camera/piece.h"

#include <algorithm>
#include <cmath>

#include "common/drag_and_drop_item.h"
#include "frame/core/so_manager.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_image.h"

void Piece::Awake() {
  _OnDragAndDropItem = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
  _positionOriginale = GetTransform().LocalPosition();
}

void Piece::InitPiece(const std::shared_ptr<const plat::Sprite>& sprite) {
  if (_photo == nullptr) return;
  if (!sprite) {
    // Clears the old picture; a cut that fails has the same effect, since CutPicture then returns
    // null.
    _photo->sprite = nullptr;
    return;
  }
  // Without its outline a piece is the rectangle of the photo under it.
  const plat::Sprite* mask = _mask != nullptr && _mask->sprite ? _mask->sprite.get() : nullptr;
  _photo->sprite = CutPicture(*sprite, _photoRect, mask);
}

void Piece::ChangeAlpha(int alpha) {
  if (_canvasGroup != nullptr) _canvasGroup->alpha = alpha == 0 ? 0.0f : 1.0f;
}

bool Piece::isPieceBonnePlace() const {
  // A snapped piece holds the very same coordinates, so its distance is 0; one only 0.001 away
  // gives 1e-6 and does not count.
  const plat::Vector3 d = GetTransform().LocalPosition() - _positionOriginale;
  return d.x * d.x + d.y * d.y + d.z * d.z < kBonnePlaceEpsilon;
}

void Piece::OnSelected() {
  // A piece taken in hand while it is still being scattered stays with the finger.
  plat::Tweener::Stop(&GetObject());
  GetObject().SetAsLastSibling();
  if (_ombre != nullptr) _ombre->GetObject().SetActive(true);
  Raise(GetObject().GetRef());
}

void Piece::OnDeselected() {
  plat::Transform& t = GetTransform();
  const plat::Vector3 p = t.LocalPosition();
  const float dx = p.x - _positionOriginale.x;
  const float dy = p.y - _positionOriginale.y;
  // Only x and y are measured, but the snap restores z too. An offset of (30, 39) is about 49.2
  // and snaps at the default 50; (30, 40) is exactly 50 and stays.
  if (std::sqrt(dx * dx + dy * dy) < _distanceAuCentre) {
    t.SetLocalPosition(_positionOriginale);
    // Goes behind its siblings, so that loose pieces stay on top of it.
    GetObject().SetAsFirstSibling();
    // Laid in the picture, it casts no shadow over its neighbours.
    if (_ombre != nullptr) _ombre->GetObject().SetActive(false);
  }
  // Comes after the snap, so listeners find the piece at its final position.
  Raise(plat::ObjectRef());
}

void Piece::Raise(plat::ObjectRef drag) {
  if (_OnDragAndDropItem)
    _OnDragAndDropItem->Raise(std::make_shared<DragAndDropItem>(std::move(drag), plat::ObjectRef()));
}

std::shared_ptr<plat::Sprite> Piece::CutPicture(const plat::Sprite& photo, const plat::Rect& photoRect,
                                                const plat::Sprite* mask) {
  if (photo.Empty() || (mask != nullptr && mask->Empty()) || photoRect.IsEmpty()) return nullptr;
  const plat::RectInt r = photo.TextureRect();
  // The picture's size: the mask's, else the photo's pixels under the piece.
  const int plainWidth = std::max(1, static_cast<int>(std::lround(photoRect.width * static_cast<float>(r.width))));
  // At least one pixel, however thin the rectangle; a height of 0.25 on a photo 600 pixels high
  // gives 150.
  const int plainHeight = std::max(1, static_cast<int>(std::lround(photoRect.height * static_cast<float>(r.height))));
  const plat::RectInt m = mask != nullptr ? mask->TextureRect() : plat::RectInt{0, 0, plainWidth, plainHeight};
  const plat::Texture* maskTexture = mask != nullptr ? mask->GetTexture() : nullptr;
  const plat::Texture& photoTexture = *photo.GetTexture();
  plat::Image picture(m.width, m.height);
  if (picture.Empty()) return nullptr;
  for (int j = 0; j < m.height; ++j) {
    // Samples at pixel centres: with y 0.2, height 0.4 and 100 rows, row 0 reads v = 0.202.
    const float v = photoRect.y + (static_cast<float>(j) + 0.5f) / static_cast<float>(m.height) * photoRect.height;
    if (v < 0.0f || v >= 1.0f) continue;
    // The min guards against float rounding that would reach one row past the photo's end.
    const int ty = r.y + std::min(static_cast<int>(v * static_cast<float>(r.height)), r.height - 1);
    for (int i = 0; i < m.width; ++i) {
      const plat::Color32 coverage =
          maskTexture != nullptr ? maskTexture->GetPixel(m.x + i, m.y + j) : plat::Color32{255, 255, 255, 255};
      if (coverage.a == 0) continue;
      const float u = photoRect.x + (static_cast<float>(i) + 0.5f) / static_cast<float>(m.width) * photoRect.width;
      if (u < 0.0f || u >= 1.0f) continue;
      const int tx = r.x + std::min(static_cast<int>(u * static_cast<float>(r.width)), r.width - 1);
      plat::Color32 c = photoTexture.GetPixel(tx, ty);
      // Adding 127 rounds to nearest: alphas 100 and 129 give 13027 / 255 = 51, where plain
      // division gives 50.
      c.a = static_cast<std::uint8_t>((static_cast<int>(c.a) * coverage.a + 127) / 255);
      picture.SetPixel(i, j, c);
    }
  }
  auto texture = std::make_shared<plat::Texture>(picture, plat::FilterMode::Bilinear, "piece");
  // Taking the mask's pixels per unit keeps the cut picture at the outline's scale.
  return plat::Sprite::FromTexture(texture, {0.5f, 0.5f}, mask != nullptr ? mask->PixelsPerUnit() : 100.0f, "piece");
}
