#pragma once
// SvgRaster: draws an SVG document into an RGBA8 picture with librsvg (Debian's librsvg2),
// through a cairo surface of the wanted size; the document's viewBox is scaled to fill it.
// Depends on plat::Image, librsvg and cairo.

#include <string>

#include "platform/image/image.h"

namespace contentgen {

// The picture, straight (not premultiplied) alpha, rows from the bottom as plat::Image keeps
// them; an empty image (with the reason on stderr) when the document does not parse.
plat::Image RasteriseSvg(const std::string& svg, int width, int height);

}  // namespace contentgen
