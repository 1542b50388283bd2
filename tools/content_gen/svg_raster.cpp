/*
 * Parses SVG text with librsvg, renders it on a cairo surface of the asked size and copies the
 * result into a plat::Image. One pixel loop turns the rows over and undoes cairo's premultiplied
 * alpha. A parse failure returns before the surface exists; a failed render still runs through the
 * releases at the end and gives an empty image.
 */
#include "tools/content_gen/svg_raster.h"

#include <algorithm>
#include <cstdio>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace contentgen {

plat::Image RasteriseSvg(const std::string& svg, int width, int height) {
  GError* error = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (handle == nullptr) {
    std::fprintf(stderr, "content_gen: SVG not drawn: %s\n", error ? error->message : "?");
    if (error) g_error_free(error);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
  if (!drawn) std::fprintf(stderr, "content_gen: SVG not drawn: %s\n", error ? error->message : "?");
  if (error) g_error_free(error);
  // Pending drawing has to reach the surface's memory before its bytes are read directly below.
  cairo_surface_flush(surface);
  plat::Image image(width, height);
  if (drawn) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
      // Cairo's first row is the top one; plat::Image keeps the bottom row first.
      const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
      std::uint8_t* out = image.Row(height - 1 - y);
      for (int x = 0; x < width; ++x) {
        // A pixel is one 32-bit number in the machine's own byte order, so shifts find the
        // channels on either kind of machine.
        const uint32_t p = in[x];
        const unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (a > 0 && a < 255) {  // cairo premultiplies
          // Rounded division: red 64 under a = 128 becomes (64 * 255 + 64) / 128 = 128.
          r = (r * 255 + a / 2) / a;
          g = (g * 255 + a / 2) / a;
          b = (b * 255 + a / 2) / a;
        }
        out[4 * x] = static_cast<std::uint8_t>(std::min(r, 255u));
        out[4 * x + 1] = static_cast<std::uint8_t>(std::min(g, 255u));
        out[4 * x + 2] = static_cast<std::uint8_t>(std::min(b, 255u));
        out[4 * x + 3] = static_cast<std::uint8_t>(a);
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return drawn ? image : plat::Image();
}

}  // namespace contentgen
