/*
 * Assembles one contact sheet per world from PNG sprites already on disk, so the sprites must be
 * written before WriteWorldSheets runs. Scene stacks a world's layers through Place, which
 * converts world units to sheet pixels and clips, and Draw does the scaling and blending. Rows
 * count from the bottom, so the layout starts at the full height and works its way down.
 */
#include "tools/content_gen/world_sheet.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/image/image_file.h"
#include "tools/content_gen/world_art.h"

namespace contentgen {
namespace {

// The scenes are drawn at one pixel for kUnits world units: three zones, 9216 x 1536 units.
constexpr double kUnits = 6;
constexpr int kSceneWidth = 1536, kSceneHeight = 256;
constexpr int kGap = 16;
constexpr int kButton = 128;
constexpr int kButtonsPerRow = 11;
constexpr int kGuide = 192;
constexpr int kWidth = kSceneWidth + 2 * kGap;

// A missing sprite gives an empty image, which Draw skips: the sheet shows a gap there and the run
// still succeeds.
plat::Image Load(const std::filesystem::path& sprites, const std::string& key) {
  std::error_code ec;
  const std::filesystem::path file = sprites / (key + ".png");
  if (!std::filesystem::is_regular_file(file, ec)) return {};
  return plat::ImageFile::Load(file.string());
}

// Lays `picture` over `sheet`, scaled into the box (x, y, w, h) (rows from the bottom),
// blending by its alpha and keeping what lies outside the sheet out.
void Draw(plat::Image& sheet, const plat::Image& picture, double x, double y, double w, double h) {
  // This also protects the sampling below from dividing by zero and from clamping to an upper
  // bound of -1.
  if (picture.Width() == 0 || w <= 0 || h <= 0) return;
  const int x0 = std::max(0, static_cast<int>(x)), x1 = std::min(sheet.Width(), static_cast<int>(x + w));
  const int y0 = std::max(0, static_cast<int>(y)), y1 = std::min(sheet.Height(), static_cast<int>(y + h));
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      // Takes the nearest source pixel to the target pixel's centre. The clamp matters when x is
      // fractional: with x 10.7 the first column is 10, and 10.5 - 10.7 is negative.
      const int sx = std::clamp(static_cast<int>((px + 0.5 - x) / w * picture.Width()), 0, picture.Width() - 1);
      const int sy = std::clamp(static_cast<int>((py + 0.5 - y) / h * picture.Height()), 0, picture.Height() - 1);
      const plat::Color32 top = picture.GetPixel(sx, sy);
      if (top.a == 0) continue;
      const plat::Color32 under = sheet.GetPixel(px, py);
      const auto over = [&](std::uint8_t a, std::uint8_t b) {
        // The products are computed as int, so they don't overflow a byte: 200 over 100 at alpha
        // 128 gives 38300 / 255, or 150.
        return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a)) / 255);
      };
      sheet.SetPixel(px, py, {over(top.r, under.r), over(top.g, under.g), over(top.b, under.b), 255});
    }
}

// A picture placed as the world templates place it: centre (cx, cy) and size in world units,
// in a scene whose bottom-left corner is (left, bottom) on the sheet; the scene shows x from
// -4608 and y from -1088.
void Place(plat::Image& sheet, const plat::Image& picture, double cx, double cy, double w, double h, int left, int bottom) {
  // For the left zone, -3072 - 1536 + 4608 is 0 and -320 - 768 + 1088 is 0, so it lands exactly on
  // the scene's corner, 512 by 256 pixels.
  const double sx = left + (cx - w / 2 + 4608) / kUnits, sy = bottom + (cy - h / 2 + 1088) / kUnits;
  // Clip to the scene's box.
  plat::Image clipped = sheet;
  // Drawn on a copy, of which only the scene's box is copied back. The left near layer starts 512
  // units, some 85 pixels, before the scene and would otherwise spill across the margin.
  Draw(clipped, picture, sx, sy, w / kUnits, h / kUnits);
  for (int y = bottom; y < bottom + kSceneHeight && y < sheet.Height(); ++y)
    for (int x = left; x < left + kSceneWidth && x < sheet.Width(); ++x) sheet.SetPixel(x, y, clipped.GetPixel(x, y));
}

// Paints from back to front: the sun must come after the far layer and before the zones, whose
// hills then hide its lower part at sunset.
void Scene(plat::Image& sheet, const std::filesystem::path& sprites, const std::string& world, Daytime time, int bottom) {
  const std::string suffix = WorldArt::Suffix(time);
  const plat::Image far = Load(sprites, world + "_bg_far" + suffix);
  const plat::Image sun = Load(sprites, time == Daytime::Day ? "world_sun" : "world_sun_sunset");
  const plat::Image near = Load(sprites, world + "_bg_near" + suffix);
  const double zones[] = {-3072, 0, 3072};
  for (double c : zones) Place(sheet, far, c, 200, 3584, 1792, kGap, bottom);
  if (time != Daytime::Night)
    for (double c : zones) Place(sheet, sun, c - 700, time == Daytime::Day ? 300 : -170, 384, 384, kGap, bottom);
  const char* names[] = {"left", "center", "right"};
  for (int z = 0; z < 3; ++z)
    Place(sheet, Load(sprites, world + "_bg_" + names[z] + suffix), zones[z], -320, 3072, 1536, kGap, bottom);
  for (double c : zones) Place(sheet, near, c, -844, 4096, 512, kGap, bottom);
}

}  // namespace

// Returns false if any sheet couldn't be saved, but still tries the remaining worlds. Missing
// sprites don't affect the result.
bool WriteWorldSheets(const std::filesystem::path& sprites, const std::filesystem::path& folder) {
  std::vector<std::string> buttons;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(sprites, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("bt_", 0) == 0 && entry.path().extension() == ".png") buttons.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps each button in the same place from run to run.
  std::sort(buttons.begin(), buttons.end());
  // Rounds up: 11 buttons need one row, 12 need two, none need zero.
  const int buttonRows = (static_cast<int>(buttons.size()) + kButtonsPerRow - 1) / kButtonsPerRow;
  const int farRow = kSceneHeight / 2;
  // Must add up to the same steps as the walk down from the top below; a new band has to be added
  // in both places.
  const int height = kGap + 3 * (kSceneHeight + kGap) + farRow + kGap + buttonRows * (kButton + kGap) + kGuide + kGap;
  std::filesystem::create_directories(folder, ec);
  bool ok = true;
  for (const std::string& world : WorldArt::Worlds()) {
    plat::Image sheet(kWidth, height);
    // The opaque checkerboard makes transparent parts of the sprites visible and gives the
    // blending a solid base.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < kWidth; ++x)
        sheet.SetPixel(x, y, ((x / 32 + y / 32) % 2) ? plat::Color32{236, 240, 226, 255} : plat::Color32{226, 232, 214, 255});
    // From the top: the three scenes, the far layers, the buttons, the guide.
    int top = height - kGap;
    for (Daytime time : {Daytime::Day, Daytime::Sunset, Daytime::Night}) {
      top -= kSceneHeight;
      Scene(sheet, sprites, world, time, top);
      top -= kGap;
    }
    top -= farRow;
    int x = kGap;
    for (Daytime time : {Daytime::Day, Daytime::Sunset, Daytime::Night}) {
      Draw(sheet, Load(sprites, world + "_bg_far" + WorldArt::Suffix(time)), x, top, 2 * farRow, farRow);
      x += 2 * farRow + kGap;
    }
    top -= kGap;
    for (size_t i = 0; i < buttons.size(); ++i) {
      // Starts a new row every 11 buttons. The first takes no extra gap, since one was subtracted
      // just before the loop.
      if (i % kButtonsPerRow == 0) top -= kButton + (i ? kGap : 0);
      Draw(sheet, Load(sprites, buttons[i]), kGap + static_cast<double>(i % kButtonsPerRow) * (kButton + 4), top, kButton,
           kButton);
    }
    top -= kGap + kGuide;
    // Six frames end at 5 * 208 + 192 = 1232 pixels, within the 1536 available.
    for (int f = 0; f < 6; ++f)
      Draw(sheet, Load(sprites, "sunny_" + std::to_string(f)), kGap + f * (kGuide + kGap), top, kGuide, kGuide);
    const std::filesystem::path file = folder / (world + "_world.png");
    if (plat::ImageFile::SavePng(sheet, file.string()))
      std::printf("content_gen: contact sheet %s\n", file.c_str());
    else
      ok = false;
  }
  return ok;
}

}  // namespace contentgen
