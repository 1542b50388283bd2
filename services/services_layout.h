#pragma once
// ServicesLayout: the few interface pieces the service pop-ups (parental gate, message windows,
// news page) lay out for themselves: a canvas over the reference screen, plain panels, texts
// and buttons, and their texts from the interface string table. Depends on the platform's
// interface components and localisation and on the names of the string tables (the pop-ups sit
// below the game's own builders).

#include <functional>
#include <string>

#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace services_layout {

// Sorting order of the pop-ups' canvases: over every scene's own interface.
constexpr int kPopupCanvasOrder = 900;

// Makes `o` a canvas over the 2048 x 1536 reference screen.
void MakeCanvas(plat::Object* o, int sortingOrder);
// A plain panel filling its parent (stretched) when size is zero.
plat::UiImage* Panel(plat::Object* parent, const std::string& name, plat::Vector2 position, plat::Vector2 size,
                     float r, float g, float b, float a, bool takesTouches);
plat::TextLabel* Label(plat::Object* parent, const std::string& name, const std::string& text,
                       plat::Vector2 position, plat::Vector2 size, float fontSize);
plat::Button* Button(plat::Object* parent, const std::string& name, const std::string& caption,
                     plat::Vector2 position, plat::Vector2 size, std::function<void()> onClick);
// A button showing the generated picture `pictureKey` (a plain panel, logged, without it).
plat::Button* IconButton(plat::Object* parent, const std::string& name, const std::string& pictureKey,
                         plat::Vector2 position, plat::Vector2 size, std::function<void()> onClick);
// An entry of the interface string table in the selected language; the key itself when the
// table lacks it.
std::string InterfaceText(const std::string& key);

}  // namespace services_layout
