/*
 * Creates pop-up widgets as child objects of a given parent and returns the new component, so the
 * caller can adjust it. Place gives each object its rectangle; Button is a Panel with an optional
 * Label and a click handler, and IconButton is a Button without caption whose face gets a picture.
 * The picture folder is kept in statics that the icon buttons share.
 */
#include "services/services_layout.h"

#include <memory>

#include "platform/assets/sprite_folder.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace services_layout {
namespace {

plat::RectTransform* Place(plat::Object* o, plat::Vector2 position, plat::Vector2 size) {
  plat::RectTransform* r = o->GetComponent<plat::RectTransform>();
  if (r == nullptr) r = o->AddComponent<plat::RectTransform>();
  // Both sides must be zero to stretch; with {0, 40} the object stays centred and has no width.
  // When stretched, the size is relative to the parent's, so a zero delta means exactly as large.
  if (size.x == 0 && size.y == 0) {
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
  } else {
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetSizeDelta(size);
  }
  r->SetAnchoredPosition(position);
  return r;
}

}  // namespace

plat::UiImage* Panel(plat::Object* parent, const std::string& name, plat::Vector2 position, plat::Vector2 size,
                     float r, float g, float b, float a, bool takesTouches) {
  plat::Object* o = plat::Object::Create(name, parent);
  Place(o, position, size);
  auto* image = o->AddComponent<plat::UiImage>();
  image->color = plat::Color{r, g, b, a};
  image->raycastTarget = takesTouches;
  return image;
}

plat::TextLabel* Label(plat::Object* parent, const std::string& name, const std::string& text,
                       plat::Vector2 position, plat::Vector2 size, float fontSize) {
  plat::Object* o = plat::Object::Create(name, parent);
  Place(o, position, size);
  auto* label = o->AddComponent<plat::TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->align = plat::TextAlign::Center;
  label->verticalAlign = plat::TextVerticalAlign::Middle;
  // Text takes no touches, so a tap on a caption is left to the button face under it.
  label->raycastTarget = false;
  return label;
}

plat::Button* Button(plat::Object* parent, const std::string& name, const std::string& caption,
                     plat::Vector2 position, plat::Vector2 size, std::function<void()> onClick) {
  plat::UiImage* face = Panel(parent, name, position, size, 0.95f, 0.75f, 0.2f, 1, true);
  plat::Object* o = &face->GetObject();
  // Leaves 10 units free on each side: a 300 x 120 button gets a 280 x 100 text area.
  if (!caption.empty()) Label(o, "Text", caption, {0, 0}, {size.x - 20, size.y - 20}, 56)->color = {0, 0, 0, 1};
  auto* button = o->AddComponent<plat::Button>();
  button->onClick.Add(button, std::move(onClick));
  return button;
}

plat::Button* IconButton(plat::Object* parent, const std::string& name, const std::string& pictureKey,
                         plat::Vector2 position, plat::Vector2 size, std::function<void()> onClick) {
  plat::Button* button = Button(parent, name, "", position, size, std::move(onClick));
  // One reading of the generated folder's manifest per folder.
  static std::string folderPath;
  static std::unique_ptr<plat::SpriteFolder> folder;
  // Built on first use and again when the path has changed; otherwise later buttons use the same
  // folder object.
  if (!folder || folderPath != plat::Paths::GeneratedPath()) {
    folderPath = plat::Paths::GeneratedPath();
    folder = std::make_unique<plat::SpriteFolder>(folderPath);
  }
  if (!folder->HasSprite(pictureKey)) {
    plat::Log::Warning("Remarque: image introuvable : " + pictureKey);
    return button;
  }
  auto* face = button->GetObject().GetComponent<plat::UiImage>();
  face->sprite = folder->LoadSprite(pictureKey);
  // White replaces the fill colour from Button, which would otherwise tint the picture.
  face->color = plat::Color{1, 1, 1, 1};
  return button;
}

}  // namespace services_layout
