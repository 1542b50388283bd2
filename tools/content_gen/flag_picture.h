#pragma once
// FlagPicture: the flag of an offered language's country (en the United Kingdom, es Spain, fr
// France, de Germany, pt Portugal, it Italy, ru Russia, zh China, ko South Korea, ja Japan),
// drawn as SVG on a rounded card with a thin dark edge and rasterised by librsvg; no letters.
// A code without a country gets a plain speech bubble. Depends on svg_raster.h.

#include <string>
#include <string_view>

#include "platform/image/image.h"

namespace contentgen {

// The flag's SVG document, empty for a code without a country; code: the locale code ("fr",
// "zh-Hans").
std::string FlagSvg(std::string_view code);
plat::Image FlagPicture(std::string_view code, int width, int height);

}  // namespace contentgen
