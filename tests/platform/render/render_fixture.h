#pragma once
// Helpers for the renderer tests: solid and patterned textures and a camera that maps one
// world unit to one pixel of a small target. Depends on the render module.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_item.h"
#include "platform/render/render_target.h"

namespace rendertest {

inline constexpr plat::Color32 kRed{255, 0, 0, 255};
inline constexpr plat::Color32 kGreen{0, 255, 0, 255};
inline constexpr plat::Color32 kBlue{0, 0, 255, 255};
inline constexpr plat::Color32 kWhite{255, 255, 255, 255};
inline constexpr plat::Color32 kBlack{0, 0, 0, 255};
inline constexpr plat::Color32 kClear{0, 0, 0, 0};

// Rows listed top row first (as they read on the page); stored bottom row first.
inline std::shared_ptr<plat::Texture> MakeTexture(
    std::initializer_list<std::initializer_list<plat::Color32>> rowsTopFirst,
    plat::FilterMode filter = plat::FilterMode::Nearest) {
  std::vector<std::vector<plat::Color32>> rows(rowsTopFirst.begin(), rowsTopFirst.end());
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows[0].size());
  std::vector<plat::Color32> pixels;
  for (int y = h - 1; y >= 0; --y) pixels.insert(pixels.end(), rows[y].begin(), rows[y].end());
  return std::make_shared<plat::Texture>(plat::Image::FromPixels32(w, h, pixels), filter);
}

inline std::shared_ptr<plat::Texture> SolidTexture(int w, int h, plat::Color32 c,
                                                   plat::FilterMode filter = plat::FilterMode::Nearest) {
  std::vector<plat::Color32> pixels(static_cast<std::size_t>(w) * h, c);
  return std::make_shared<plat::Texture>(plat::Image::FromPixels32(w, h, pixels), filter);
}

// A sprite of the whole texture, one pixel per world unit, pivot at its bottom-left.
inline std::shared_ptr<plat::Sprite> UnitSprite(std::shared_ptr<plat::Texture> tex,
                                                plat::Vector2 pivot = {0, 0}) {
  return plat::Sprite::FromTexture(std::move(tex), pivot, 1.0f);
}

inline plat::DrawItem Item(std::shared_ptr<plat::Sprite> sprite, plat::Vector2 position,
                           int layer = 0, int order = 0) {
  plat::DrawItem item;
  item.sprite = std::move(sprite);
  item.transform.position = position;
  item.sortingLayer = layer;
  item.orderInLayer = order;
  return item;
}

// A camera over world (0, 0)..(size, size) on a size x size target: world unit = pixel.
inline plat::Camera PixelCamera(int size, plat::Color background = {0, 0, 0, 1}) {
  plat::Camera camera;
  camera.position = {size / 2.0f, size / 2.0f};
  camera.orthographicSize = size / 2.0f;
  camera.backgroundColor = background;
  camera.pixelWidth = size;
  camera.pixelHeight = size;
  return camera;
}

inline std::string ToString(plat::Color32 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
         "," + std::to_string(c.a) + ")";
}

// The target as text, top row first, one letter per pixel from the legend; '?' for a colour
// not in it. Lets a test compare a whole picture at once and print it when it differs.
inline std::string Picture(const plat::RenderTarget& target,
                           const std::vector<std::pair<char, plat::Color32>>& legend) {
  std::string out;
  for (int y = target.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < target.Width(); ++x) {
      char letter = '?';
      for (const auto& [ch, c] : legend) {
        if (c == target.GetPixel(x, y)) letter = ch;
      }
      out += letter;
    }
    out += '\n';
  }
  return out;
}

}  // namespace rendertest
