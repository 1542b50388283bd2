/*
 * Creates and places interface objects and looks up their pictures and texts. MakeButton and
 * PictureObject each create an object, fill its image through Picture and position it with Place,
 * which gets the rect transform from Rect. Picture keeps its folder reader and its cache in
 * function statics shared by every caller and takes no lock, so calls must come from one thread.
 */
#include "frame/screen/scene_layout.h"

#include <map>

#include "frame/core/localization_manager.h"
#include "platform/assets/sprite_folder.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"

namespace scene_layout {

std::shared_ptr<const plat::Sprite> Picture(const std::string& key) {
  // One reading of the generated folder's manifest per folder.
  static std::string folderPath;
  static std::unique_ptr<plat::SpriteFolder> folder;
  if (!folder || folderPath != plat::Paths::GeneratedPath()) {
    folderPath = plat::Paths::GeneratedPath();
    folder = std::make_unique<plat::SpriteFolder>(folderPath);
  }
  // A picture shown in several places at once (a button on every page) is read once: the
  // places share it while one of them holds it.
  static std::map<std::string, std::weak_ptr<const plat::Sprite>> shown;
  static std::string shownFolder;
  // Entries of the previous folder must go: a key present in both folders would otherwise return
  // the old picture for as long as something holds it.
  if (shownFolder != folderPath) {
    shown.clear();
    shownFolder = folderPath;
  }
  // A new key gets an empty entry here; like an expired one, it locks to null and leads on to a
  // load. A key missing from the folder keeps its empty entry, so each further request looks again
  // and logs again.
  std::weak_ptr<const plat::Sprite>& kept = shown[key];
  if (std::shared_ptr<const plat::Sprite> sprite = kept.lock()) return sprite;
  if (!folder->HasSprite(key)) {
    plat::Log::Warning("Remarque: image introuvable : " + key);
    return nullptr;
  }
  std::shared_ptr<const plat::Sprite> sprite = folder->LoadSprite(key);
  kept = sprite;
  return sprite;
}

// A screen 768 pixels high gives 768 / 1536 = 0.5. Width plays no part, in keeping with the height
// match set in MakeCanvas.
float ScreenScale() { return static_cast<float>(plat::Screen::Height()) / kReferenceHeight; }

plat::Canvas* MakeCanvas(plat::Object* o, int sortingOrder) {
  auto* scaler = o->AddComponent<plat::CanvasScaler>();
  scaler->mode = plat::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kReferenceWidth, kReferenceHeight};
  scaler->matchWidthOrHeight = 1.0f;  // the height fits; wider screens show more world
  auto* canvas = o->AddComponent<plat::Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

plat::Button* MakeButton(plat::Object* parent, const std::string& name, const std::string& pictureKey,
                         plat::Vector2 anchor, plat::Vector2 position, plat::Vector2 size) {
  plat::Object* o = plat::Object::Create(name, parent);
  auto* image = o->AddComponent<plat::UiImage>();
  // A missing picture leaves the sprite null, yet the button is still created and placed.
  image->sprite = Picture(pictureKey);
  Place(o, anchor, position, size);
  return o->AddComponent<plat::Button>();
}

plat::RectTransform* Rect(plat::Object* o) {
  plat::RectTransform* r = o->GetComponent<plat::RectTransform>();
  return r ? r : o->AddComponent<plat::RectTransform>();
}

void Place(plat::Object* o, plat::Vector2 anchor, plat::Vector2 position, plat::Vector2 size) {
  plat::RectTransform* r = Rect(o);
  // With both corners on one point the anchors span no area, so the size delta is the whole size.
  r->SetAnchors(anchor, anchor);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
}

plat::Object* PictureObject(plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 anchor,
                            plat::Vector2 position, plat::Vector2 size, plat::Color color) {
  plat::Object* o = plat::Object::Create(name, parent);
  auto* image = o->AddComponent<plat::UiImage>();
  // An empty key skips Picture, so an object meant to have no picture logs no warning.
  image->sprite = key.empty() ? nullptr : Picture(key);
  image->color = color;
  image->raycastTarget = false;
  Place(o, anchor, position, size);
  return o;
}

void Stretch(plat::Object* o) {
  plat::RectTransform* r = Rect(o);
  // The anchors span the whole parent, so a zero size delta means no difference from the parent's
  // size, and the object follows it when it resizes.
  r->SetAnchors({0, 0}, {1, 1});
  r->SetSizeDelta({0, 0});
  r->SetAnchoredPosition({0, 0});
}

std::string InterfaceText(const std::string& key) {
  std::string table = "Interface_strings";
  // The manager's table name takes precedence; the default serves when no manager exists.
  if (LocalizationManager* l = LocalizationManager::Instance()) table = l->GetInterfaceTableName();
  std::string text = plat::Localization::GetString(table, key);
  // An empty translation counts as missing too, so the key appears on screen in its place.
  return text.empty() ? key : text;
}

}  // namespace scene_layout
