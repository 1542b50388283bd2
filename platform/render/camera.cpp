#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

namespace plat {

CameraView Camera::View(int surfaceWidth, int surfaceHeight) const {
  const float w = static_cast<float>(std::max(surfaceWidth, 0));
  const float h = static_cast<float>(std::max(surfaceHeight, 0));
  const float vx = std::clamp(viewport.x, 0.0f, 1.0f);
  const float vy = std::clamp(viewport.y, 0.0f, 1.0f);
  const float vw = std::clamp(viewport.XMax(), 0.0f, 1.0f) - vx;
  const float vh = std::clamp(viewport.YMax(), 0.0f, 1.0f) - vy;
  const Rect pixels{vx * w, vy * h, std::max(vw, 0.0f) * w, std::max(vh, 0.0f) * h};
  const float halfH = std::fabs(orthographicSize);
  const float aspect = pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
  const float halfW = halfH * aspect;
  return CameraView({position.x - halfW, position.y - halfH, 2 * halfW, 2 * halfH}, pixels);
}

RectInt CameraView::PixelRect(int surfaceWidth, int surfaceHeight) const {
  const int x0 = static_cast<int>(std::lround(_pixels.x));
  const int y0 = static_cast<int>(std::lround(_pixels.y));
  const int x1 = static_cast<int>(std::lround(_pixels.XMax()));
  const int y1 = static_cast<int>(std::lround(_pixels.YMax()));
  return RectInt{x0, y0, x1 - x0, y1 - y0}.Intersect({0, 0, surfaceWidth, surfaceHeight});
}

Vector2 CameraView::WorldToViewport(Vector2 world) const {
  if (_world.IsEmpty()) return {};
  return {(world.x - _world.x) / _world.width, (world.y - _world.y) / _world.height};
}

Vector2 CameraView::ViewportToWorld(Vector2 viewport) const {
  return {_world.x + viewport.x * _world.width, _world.y + viewport.y * _world.height};
}

Vector2 CameraView::WorldToScreen(Vector2 world) const {
  const Vector2 v = WorldToViewport(world);
  return {_pixels.x + v.x * _pixels.width, _pixels.y + v.y * _pixels.height};
}

Vector2 CameraView::ScreenToWorld(Vector2 screen) const {
  if (_pixels.IsEmpty()) return ViewportToWorld({0.5f, 0.5f});
  return ViewportToWorld({(screen.x - _pixels.x) / _pixels.width,
                          (screen.y - _pixels.y) / _pixels.height});
}

Affine2 CameraView::WorldToScreenMatrix() const {
  if (_world.IsEmpty()) return Affine2::Scale({0, 0});
  const float sx = _pixels.width / _world.width;
  const float sy = _pixels.height / _world.height;
  Affine2 m = Affine2::Scale({sx, sy});
  m.tx = _pixels.x - _world.x * sx;
  m.ty = _pixels.y - _world.y * sy;
  return m;
}

}  // namespace plat
