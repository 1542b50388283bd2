#pragma once
// BubbleFixture: a runtime with an overlay canvas and the guide's three bubbles under it, plus
// small pictures of distinct sizes to tell them apart.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/bulle_chiffre.h"
#include "game/bulle_image.h"
#include "game/bulle_texte.h"
#include "platform/image/image.h"
#include "platform/render/texture.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace gametest {

inline std::shared_ptr<const plat::Sprite> Picture(int width, int height) {
  auto texture = std::make_shared<plat::Texture>(plat::Image(width, height));
  return plat::Sprite::FromTexture(texture);
}

struct Bubbles {
  BulleTexte* texte = nullptr;
  BulleImage* image = nullptr;
  BulleChiffre* chiffre = nullptr;
  plat::CanvasGroup* group = nullptr;
  plat::UiImage* picture = nullptr;

  // Under `parent`; the picture bubble rests at (50, 60, 0).
  static Bubbles Make(plat::Object* parent) {
    Bubbles b;
    plat::Object* texteCanvas = plat::Object::Create("BulleTexteCanvas", parent);
    auto* canvas = texteCanvas->AddComponent<plat::Canvas>();
    auto* label = plat::Object::Create("Label", texteCanvas)->AddComponent<plat::TextLabel>();
    b.texte = texteCanvas->AddComponentWith<BulleTexte>([&](BulleTexte& t) {
      t._canvas = canvas;
      t._textLabel = label;
    });

    plat::Object* imageObject = plat::Object::Create("BulleImage", parent);
    auto* frame = imageObject->AddComponent<plat::UiImage>();
    frame->Rect().SetAnchoredPosition({50, 60});
    b.group = imageObject->AddComponent<plat::CanvasGroup>();
    b.picture = plat::Object::Create("Picture", imageObject)->AddComponent<plat::UiImage>();
    b.image = imageObject->AddComponentWith<BulleImage>([&](BulleImage& i) {
      i._bulleImage = frame;
      i._imageInBulleImage = b.picture;
      i._canvasGroup = b.group;
    });

    plat::Object* chiffreObject = plat::Object::Create("BulleChiffre", parent);
    auto* chiffreImage = chiffreObject->AddComponent<plat::UiImage>();
    auto* chiffreLabel = plat::Object::Create("Number", chiffreObject)->AddComponent<plat::TextLabel>();
    // The number bubble's component sits beside its image, not on it, so hiding keeps it alive.
    b.chiffre = plat::Object::Create("BulleChiffreCtl", parent)->AddComponentWith<BulleChiffre>([&](BulleChiffre& c) {
      c._bulleImage = chiffreImage;
      c._textLabel = chiffreLabel;
    });
    return b;
  }
};

}  // namespace gametest
