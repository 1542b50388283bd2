#pragma once
// FarBackground: the placeholder far background of a world (sky and distant mountains), the
// layer that moves against the scroll behind the zone backgrounds. Depends on Canvas and
// NameColour.

#include <string_view>

#include "platform/image/image.h"

namespace contentgen {

// world: the world's name ("dino"); the colours follow it.
plat::Image FarBackground(std::string_view world, int width, int height);

}  // namespace contentgen
