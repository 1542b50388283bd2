#pragma once
// Camera: an orthographic view of the world, what it clears, what it culls, and the
// conversions between world, viewport and screen points. Depends on the render math types.
//
// Screen points are pixels of the surface the camera draws into, (0, 0) at the bottom-left
// corner of the bottom-left pixel. Viewport points run 0..1 across the camera's own rectangle.

#include <cstdint>

#include "platform/image/color.h"
#include "platform/render/affine2.h"
#include "platform/render/render_math.h"

namespace plat {

enum class ClearMode {
  SolidColor,  // fill the camera's rectangle with the background colour first
  DepthOnly,   // keep the colour already there (2D draws need no depth)
  Nothing,     // keep everything
};

// A camera fitted to a surface of a given size: the world rectangle it sees and the
// conversions. Made by Camera::View.
class CameraView {
 public:
  CameraView() = default;
  CameraView(Rect world, Rect pixels) : _world(world), _pixels(pixels) {}

  // The world rectangle seen.
  const Rect& World() const { return _world; }
  // The camera's rectangle on the surface, in pixels (not rounded).
  const Rect& Pixels() const { return _pixels; }
  // The whole pixels the camera draws: _pixels rounded to the nearest pixel edges.
  RectInt PixelRect(int surfaceWidth, int surfaceHeight) const;

  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;
  Vector2 WorldToViewport(Vector2 world) const;
  Vector2 ViewportToWorld(Vector2 viewport) const;
  // Map from world units to surface pixels.
  Affine2 WorldToScreenMatrix() const;
  // Whether a world box meets the view (touching edges do not count).
  bool Sees(const Rect& worldBounds) const { return _world.Overlaps(worldBounds); }

 private:
  Rect _world;
  Rect _pixels;
};

struct Camera {
  Vector2 position;
  // Half the visible height in world units.
  float orthographicSize = 5.0f;
  ClearMode clearMode = ClearMode::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  // The camera's part of its surface, as fractions of the surface (0..1).
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  // Bit n set: items on culling layer n are drawn.
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // Cameras draw in increasing depth.
  int depth = 0;
  // Size of the surface the camera shows on (the screen); conversions without an explicit
  // size use it. A render into an off-screen target uses the target's size instead.
  int pixelWidth = 0;
  int pixelHeight = 0;

  // The view on a surface of that size; the aspect is the camera rectangle's width / height.
  CameraView View(int surfaceWidth, int surfaceHeight) const;
  CameraView View() const { return View(pixelWidth, pixelHeight); }

  Vector2 WorldToScreenPoint(Vector2 world) const { return View().WorldToScreen(world); }
  Vector2 ScreenToWorldPoint(Vector2 screen) const { return View().ScreenToWorld(screen); }
  Vector2 WorldToViewportPoint(Vector2 world) const { return View().WorldToViewport(world); }
  Vector2 ViewportToWorldPoint(Vector2 viewport) const { return View().ViewportToWorld(viewport); }
  bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u;
  }
};

}  // namespace plat
