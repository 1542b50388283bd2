#include "tools/video_gen/animal_film.h"

#include <algorithm>
#include <cmath>

namespace videogen {

namespace {

constexpr double kSeconds = 9.0;
constexpr double kWalkIn = 3.6, kEatEnd = 5.4, kCallStart = 5.5, kCallEnd = 7.2, kTurnEnd = 7.6;

// `image` (rows from the bottom) resampled bilinearly to w x h, RGBA, rows from the top.
std::vector<uint8_t> Resample(const plat::Image& image, int w, int h) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, 0);
  if (image.Empty() || w <= 0 || h <= 0) return out;
  const double sx = static_cast<double>(image.Width()) / w, sy = static_cast<double>(image.Height()) / h;
  for (int y = 0; y < h; ++y) {
    const double fy = std::clamp((y + 0.5) * sy - 0.5, 0.0, image.Height() - 1.0);
    const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, image.Height() - 1);
    const double wy = fy - y0;
    for (int x = 0; x < w; ++x) {
      const double fx = std::clamp((x + 0.5) * sx - 0.5, 0.0, image.Width() - 1.0);
      const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, image.Width() - 1);
      const double wx = fx - x0;
      // Rows from the bottom in the image: the view's row y is the image's row height-1-y.
      const int r0 = image.Height() - 1 - y0, r1 = image.Height() - 1 - y1;
      const plat::Color32 a = image.GetPixel(x0, r0), b = image.GetPixel(x1, r0), c = image.GetPixel(x0, r1), d = image.GetPixel(x1, r1);
      // Premultiplied while mixing, so transparent pixels lend no colour to the edge.
      const double wa = (1 - wx) * (1 - wy) * a.a, wb = wx * (1 - wy) * b.a, wc = (1 - wx) * wy * c.a, wd = wx * wy * d.a;
      const double alpha = wa + wb + wc + wd;
      uint8_t* p = out.data() + (static_cast<size_t>(y) * w + x) * 4;
      if (alpha <= 0) continue;
      p[0] = static_cast<uint8_t>(std::lround((a.r * wa + b.r * wb + c.r * wc + d.r * wd) / alpha));
      p[1] = static_cast<uint8_t>(std::lround((a.g * wa + b.g * wb + c.g * wc + d.g * wd) / alpha));
      p[2] = static_cast<uint8_t>(std::lround((a.b * wa + b.b * wb + c.b * wc + d.b * wd) / alpha));
      p[3] = static_cast<uint8_t>(std::lround(std::min(255.0, alpha)));
    }
  }
  return out;
}

// `samples` at `from` Hz as `to` Hz (linear).
std::vector<float> Resampled(const std::vector<float>& samples, int from, int to) {
  if (samples.empty() || from <= 0 || to <= 0) return {};
  const size_t count = static_cast<size_t>(static_cast<double>(samples.size()) * to / from);
  std::vector<float> out(count);
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * from / to;
    const size_t j = static_cast<size_t>(at);
    const double f = at - static_cast<double>(j);
    const float a = samples[std::min(j, samples.size() - 1)], b = samples[std::min(j + 1, samples.size() - 1)];
    out[i] = static_cast<float>(a + (b - a) * f);
  }
  return out;
}

}  // namespace

AnimalFilm::AnimalFilm(FilmInputs inputs, int width, int height, int frameRate, int frames)
    : _in(std::move(inputs)), _width(width), _height(height), _frameRate(frameRate), _frames(frames) {
  // The background a third wider than the view, for the view to follow the animal: the far
  // picture covering it, the zone's picture over its lower part (its own top shows the far
  // one where it is see-through).
  _backgroundWidth = width * 4 / 3;
  _background.assign(static_cast<size_t>(_backgroundWidth) * height * 3, 0);
  auto cover = [&](const plat::Image& picture, int top, int h) {
    if (picture.Empty()) return;
    const std::vector<uint8_t> px = Resample(picture, _backgroundWidth, h);
    for (int y = 0; y < h; ++y) {
      if (top + y < 0 || top + y >= height) continue;
      for (int x = 0; x < _backgroundWidth; ++x) {
        const uint8_t* s = px.data() + (static_cast<size_t>(y) * _backgroundWidth + x) * 4;
        uint8_t* d = _background.data() + (static_cast<size_t>(top + y) * _backgroundWidth + x) * 3;
        for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
      }
    }
  };
  cover(_in.far, 0, height);
  if (!_in.zone.Empty()) {
    const int h = std::max(height, _backgroundWidth * _in.zone.Height() / std::max(1, _in.zone.Width()));
    cover(_in.zone, height - h, h);
  }
  // The animal large in the view, whatever its size among the others of its world: its
  // standing figure (its opaque pixels) brought to half the view's width or 55 % of its height.
  if (!_in.frames.empty()) {
    const plat::Image& stand = _in.frames.front();
    int x0 = stand.Width(), y0 = stand.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < stand.Height(); ++y)
      for (int x = 0; x < stand.Width(); ++x)
        if (stand.GetPixel(x, y).a > 128) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    if (x1 >= x0)
      _scale = std::clamp(std::min(width * 0.5 / (x1 - x0 + 1), height * 0.55 / (y1 - y0 + 1)), 1.0, 6.0);
  }
  // Each frame at the film's scale.
  for (const plat::Image& frame : _in.frames) {
    const int w = std::max(1, static_cast<int>(frame.Width() * _scale)), h = std::max(1, static_cast<int>(frame.Height() * _scale));
    std::vector<uint8_t> px = Resample(frame, w, h);
    plat::Image scaled(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* s = px.data() + (static_cast<size_t>(y) * w + x) * 4;
        scaled.SetPixel(x, y, {s[0], s[1], s[2], s[3]});  // kept rows from the top
      }
    _scaled.push_back(std::move(scaled));
  }
}

AnimalFilm::Shot AnimalFilm::ShotAt(double t) const {
  const int count = static_cast<int>(_in.frames.size());
  auto frame = [&](int f) { return std::clamp(f, 0, std::max(0, count - 1)); };
  const double stepRate = _in.flies ? 12.0 : 8.0;  // steps or wingbeats a second
  const int step = 2 + static_cast<int>(std::floor(t * stepRate)) % 4;
  const double home = _width * 0.5;
  Shot shot;
  if (t < kWalkIn) {  // coming in from the left
    const double u = t / kWalkIn;
    shot = {frame(step), -_width * 0.2 + (home + _width * 0.2) * u, false};
  } else if (t < kEatEnd) {  // eating: the head down and up
    shot = {frame(6 + static_cast<int>(std::floor((t - kWalkIn) / 0.3)) % 2), home, false};
  } else if (t < kCallStart) {
    shot = {frame(0), home, false};
  } else if (t < kCallEnd) {  // calling
    shot = {frame(8), home, false};
  } else if (t < kTurnEnd) {  // turning round
    shot = {frame(9), home, false};
  } else {  // off back the way it came
    const double u = (t - kTurnEnd) / (kSeconds - kTurnEnd);
    shot = {frame(step), home - _width * 0.35 * u, true};
  }
  return shot;
}

void AnimalFilm::Draw(int n, std::vector<uint8_t>& rgb) const {
  const double t = static_cast<double>(n) / _frameRate;
  const Shot shot = ShotAt(t);
  // The view follows the animal a little, within the background.
  const int spare = _backgroundWidth - _width;
  const int offset = std::clamp(static_cast<int>(spare / 2 + (shot.x - _width * 0.5) * 0.3), 0, spare);
  for (int y = 0; y < _height; ++y)
    std::copy_n(_background.data() + (static_cast<size_t>(y) * _backgroundWidth + offset) * 3, _width * 3,
                rgb.data() + static_cast<size_t>(y) * _width * 3);
  if (_scaled.empty()) return;
  const plat::Image& sprite = _scaled[static_cast<size_t>(shot.frame)];
  // Its feet on the ground, a sixth of the way up the view.
  const double feetY = _height * 0.84;
  const double pivotX = shot.mirrored ? 1.0 - _in.pivotX : _in.pivotX;
  const int left = static_cast<int>(std::lround(shot.x - pivotX * sprite.Width()));
  const int top = static_cast<int>(std::lround(feetY - (1.0 - _in.pivotY) * sprite.Height()));
  for (int y = 0; y < sprite.Height(); ++y) {
    const int vy = top + y;
    if (vy < 0 || vy >= _height) continue;
    for (int x = 0; x < sprite.Width(); ++x) {
      const int vx = left + x;
      if (vx < 0 || vx >= _width) continue;
      const plat::Color32 s = sprite.GetPixel(shot.mirrored ? sprite.Width() - 1 - x : x, y);
      if (s.a == 0) continue;
      uint8_t* d = rgb.data() + (static_cast<size_t>(vy) * _width + vx) * 3;
      d[0] = static_cast<uint8_t>((s.r * s.a + d[0] * (255 - s.a)) / 255);
      d[1] = static_cast<uint8_t>((s.g * s.a + d[1] * (255 - s.a)) / 255);
      d[2] = static_cast<uint8_t>((s.b * s.a + d[2] * (255 - s.a)) / 255);
    }
  }
}

std::vector<float> AnimalFilm::Sound(int sampleRate) const {
  const size_t length = static_cast<size_t>(static_cast<double>(_frames) / _frameRate * sampleRate);
  std::vector<float> mix(length, 0.0f);
  // The ambience under everything, looped, faded in and out over half a second.
  const std::vector<float> ambience = Resampled(_in.ambience, _in.ambienceRate, sampleRate);
  const double fade = 0.5 * sampleRate;
  if (!ambience.empty())
    for (size_t i = 0; i < length; ++i) {
      const double edge = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(length - i) / fade});
      mix[i] += static_cast<float>(0.6 * edge * ambience[i % ambience.size()]);
    }
  // The call as the animal opens its mouth.
  const std::vector<float> call = Resampled(_in.call, _in.callRate, sampleRate);
  const size_t start = static_cast<size_t>(kCallStart * sampleRate);
  for (size_t i = 0; i < call.size() && start + i < length; ++i) mix[start + i] += 0.9f * call[i];
  for (float& s : mix) s = std::clamp(s, -1.0f, 1.0f);
  return mix;
}

int AnimalFilm::StillFrame() const { return std::min(_frames - 1, static_cast<int>((kCallStart + 0.6) * _frameRate)); }

}  // namespace videogen
