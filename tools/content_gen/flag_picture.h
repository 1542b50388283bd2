#pragma once
// FlagPicture: the placeholder flag of an offered language: three bands in colours drawn from
// the locale code, a border, and the code written across it. Depends on Canvas, NameColour and
// the text module (the code; left out without a font).

#include <string_view>

#include "platform/image/image.h"
#include "platform/text/font.h"

namespace contentgen {

// code: the locale code ("fr", "zh-Hans"); font may be null.
plat::Image FlagPicture(std::string_view code, int width, int height, plat::Font* font);

}  // namespace contentgen
