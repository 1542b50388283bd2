/*
 * Builds the sheet in two passes: the first counts the lines of cells so the image can be
 * allocated once, the second paints each row's ground and then its pictures on top. Lines count
 * from the top but pixel rows from the bottom, hence the subtractions from the sheet's height.
 * `columns` must be at least 1 and `cell` more than 8, because both the checks and the fitted size
 * are derived from it.
 */
#include "tools/content_gen/picture_sheet.h"

#include <algorithm>

#include "tools/content_gen/image_compose.h"

namespace contentgen {
namespace {

// The picture scaled (nearest of a box average) to fit a cell x cell square, keeping its shape.
plat::Image Fit(const plat::Image& picture, int cell) {
  if (picture.Width() <= cell && picture.Height() <= cell) return picture;
  const double k = static_cast<double>(cell) / std::max(picture.Width(), picture.Height());
  const int w = std::max(1, static_cast<int>(picture.Width() * k)), h = std::max(1, static_cast<int>(picture.Height() * k));
  plat::Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The box of source pixels behind one output pixel, at least one wide: at k = 0.25, x = 3
      // averages columns 12 to 15.
      const int x0 = static_cast<int>(x / k), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / k));
      const int y0 = static_cast<int>(y / k), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / k));
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int sy = y0; sy < y1 && sy < picture.Height(); ++sy)
        for (int sx = x0; sx < x1 && sx < picture.Width(); ++sx) {
          const plat::Color32 p = picture.GetPixel(sx, sy);
          // Colours are weighted by alpha, so transparent pixels don't tint the edges.
          r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
          ++n;
        }
      if (a <= 0) continue;
      out.SetPixel(x, y, {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a), static_cast<std::uint8_t>(b / a),
                          static_cast<std::uint8_t>(a / std::max(n, 1))});
    }
  return out;
}

}  // namespace

plat::Image PictureSheet(const std::vector<SheetRow>& rows, int cell, int columns) {
  int lines = 0;
  // Rounds up, and an empty row still takes one line: 7 pictures in 3 columns need 3.
  for (const SheetRow& row : rows) lines += std::max<int>(1, (static_cast<int>(row.pictures.size()) + columns - 1) / columns);
  plat::Image sheet(cell * columns, cell * std::max(lines, 1));
  int line = 0;
  for (const SheetRow& row : rows) {
    const int rowLines = std::max<int>(1, (static_cast<int>(row.pictures.size()) + columns - 1) / columns);
    for (int l = 0; l < rowLines; ++l) {
      const int top = sheet.Height() - (line + l + 1) * cell;
      for (int y = top; y < top + cell; ++y)
        for (int x = 0; x < sheet.Width(); ++x) {
          const bool odd = ((x / (cell / 4)) + (y / (cell / 4))) % 2 != 0;
          sheet.SetPixel(x, y, row.night ? plat::Color32{18, 30, 72, 255}
                                         : (odd ? plat::Color32{236, 240, 226, 255} : plat::Color32{222, 228, 210, 255}));
        }
    }
    for (size_t i = 0; i < row.pictures.size(); ++i) {
      // Leaves a margin of at least 4 pixels on each side.
      const plat::Image fitted = Fit(row.pictures[i], cell - 8);
      const int c = static_cast<int>(i) % columns, l = static_cast<int>(i) / columns;
      const int top = sheet.Height() - (line + l + 1) * cell;
      DrawOver(sheet, fitted, c * cell + (cell - fitted.Width()) / 2, top + (cell - fitted.Height()) / 2);
    }
    line += rowLines;
  }
  return sheet;
}

}  // namespace contentgen
