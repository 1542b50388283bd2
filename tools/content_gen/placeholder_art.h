#pragma once
// PlaceholderArt: the simple pictures that stand in for the authored art: targets, their
// card figures and night eyes, cameramen, the guide, zone backgrounds, icons and buttons.
// Depends on Canvas (shapes) and the text module (an icon's symbol); no picture carries a word.

#include <string>
#include <string_view>

#include "platform/image/image.h"
#include "platform/text/font.h"

namespace contentgen {

class PlaceholderArt {
 public:
  // font may be null: the icons are then drawn without their symbols.
  explicit PlaceholderArt(plat::Font* font) : _font(font) {}

  // member: the target's identifier name ("dino_trex"); frame 0.. of its walk.
  plat::Image TargetFrame(std::string_view member, int frame, int size) const;
  plat::Image CardBody(std::string_view member, int size) const;
  plat::Image CardHead(std::string_view member, int size) const;
  plat::Image NightEyes(std::string_view member, int width) const;
  plat::Image Cameraman(int number, int frame, int size) const;
  plat::Image Guide(int frame, int size) const;
  plat::Image ZoneBackground(std::string_view world, std::string_view zone, int width,
                             int height) const;
  // name: what the icon is for ("camera", "close", ...); symbol: a character drawn large.
  plat::Image Icon(std::string_view name, std::u32string_view symbol, int size) const;
  plat::Image QuestionMark(int size) const;
  // A quiz answer icon: the target's figure on a round button of its colour.
  plat::Image AnswerIcon(std::string_view member, int size) const;
  // A world card of the main menu: the world's colours and its name ("dino", "game_pet").
  plat::Image WorldCard(std::string_view name, int size) const;
  // The lamp's soft pool of light at night: a white disc fading out to its edge.
  plat::Image LampLight(int size) const;
  // A warm glow around a button (see-through where the button lies): the lamp at night.
  plat::Image ButtonGlow(int size) const;

 private:

  plat::Font* _font = nullptr;
};

}  // namespace contentgen
