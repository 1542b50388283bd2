#pragma once
// scene_layout: the layout helpers every scene builder uses (the game scene, the camera and the
// quiz, the albums and the card, the menus, the picker and the settings): the generated
// pictures, interface canvases over the reference screen, rect placement, picture buttons and
// the interface texts. Depends on the platform's interface components, sprite folder and
// localisation and on the names of the string tables; sits below every builder.
//
// Geometry: the interface canvases scale a 2048 x 1536 reference screen to the screen's height.

#include <memory>
#include <string>

#include "platform/image/color.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"

namespace plat {
class Button;
class Canvas;
class Object;
class RectTransform;
}  // namespace plat

namespace scene_layout {

constexpr float kReferenceWidth = 2048.0f;
constexpr float kReferenceHeight = 1536.0f;

// A picture of the generated art, read at once; none (logged) when the art lacks it.
std::shared_ptr<const plat::Sprite> Picture(const std::string& key);
// Makes `o` an interface canvas over the reference screen.
plat::Canvas* MakeCanvas(plat::Object* o, int sortingOrder);
// A button showing the picture: anchored at `anchor` (fractions of the parent), its centre
// `position` away from it, `size` in canvas units.
plat::Button* MakeButton(plat::Object* parent, const std::string& name, const std::string& pictureKey,
                         plat::Vector2 anchor, plat::Vector2 position, plat::Vector2 size);
// The canvas scale of the current screen (pixels per reference unit).
float ScreenScale();

// The object's rect transform, added when it has none.
plat::RectTransform* Rect(plat::Object* o);
// Anchors `o` at `anchor` (both corners), its centre `position` away from it, `size` in
// canvas units.
void Place(plat::Object* o, plat::Vector2 anchor, plat::Vector2 position, plat::Vector2 size);
// Makes `o` fill its parent.
void Stretch(plat::Object* o);
// An interface picture named `name` under `parent`: the generated picture `key` (none when the
// key is empty) tinted `color`, placed as Place does; it takes no taps.
plat::Object* PictureObject(plat::Object* parent, const std::string& name, const std::string& key, plat::Vector2 anchor,
                            plat::Vector2 position, plat::Vector2 size, plat::Color color = {1, 1, 1, 1});

// An entry of the interface string table in the selected language; the key itself when the
// table lacks it.
std::string InterfaceText(const std::string& key);

}  // namespace scene_layout
