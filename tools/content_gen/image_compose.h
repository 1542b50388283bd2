#pragma once
// ImageCompose: lays one RGBA8 picture over another ("over" blending, straight alpha), for the
// pictures made of others (avatars, world cards, review sheets). Depends on plat::Image.

#include "platform/image/image.h"

namespace contentgen {

// Lays `over` onto `under` with its bottom-left corner at (x, y) (rows from the bottom, as
// plat::Image keeps them); what falls outside is cut off.
void DrawOver(plat::Image& under, const plat::Image& over, int x, int y);

}  // namespace contentgen
