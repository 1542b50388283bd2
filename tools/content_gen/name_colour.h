#pragma once
// NameColour: a stable, saturated colour and a small shape number derived from a name, so
// every placeholder picture of one target looks alike and unlike its neighbours.
// Depends on Color32 only.

#include <cstdint>
#include <string_view>

#include "platform/image/color.h"

namespace contentgen {

// FNV-1a of the name.
std::uint32_t NameHash(std::string_view name);
// Hue from the hash, fixed saturation and value.
plat::Color32 NameColour(std::string_view name);
// The same hue, darker (outlines, legs) or lighter (belly, labels).
plat::Color32 Shade(plat::Color32 c, float factor);
plat::Color32 FromHsv(float hueDegrees, float saturation, float value, std::uint8_t alpha = 255);

}  // namespace contentgen
