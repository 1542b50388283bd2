#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/band_pool.h"

namespace plat {
namespace {

// Bands of fewer rows cost more to hand out than they save.
constexpr int kMinBandRows = 16;
// Bands per thread, so a thread that finishes early takes another.
constexpr int kBandsPerThread = 3;

// Narrows [lo, hi) of pixel steps k so that start + step * k may lie in [0, limit); widened by
// one on each side, the per-pixel test settles the edges exactly.
void ClipSpan(float start, float step, float limit, int& lo, int& hi) {
  if (std::fabs(step) < 1e-12f) {
    if (!(start >= 0 && start < limit)) hi = lo;
    return;
  }
  float k0 = (0 - start) / step, k1 = (limit - start) / step;
  if (k0 > k1) std::swap(k0, k1);
  const float first = std::floor(k0) - 1, last = std::ceil(k1) + 1;
  if (first > lo) lo = first > static_cast<float>(hi) ? hi : static_cast<int>(first);
  if (last < hi) hi = last < static_cast<float>(lo) ? lo : static_cast<int>(last);
}

bool Drawable(const DrawItem& item) { return item.enabled && item.sprite && !item.sprite->Empty(); }

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
  return a.orderInLayer < b.orderInLayer;
}

}  // namespace

// One sprite ready to draw: the kernel's view of it and the target pixels it may touch.
struct Renderer::Prepared {
  raster::SpriteJob job;
  RectInt box;
  const TexelSpan* spans = nullptr;
  // Texel v is the same all along a target row (no rotation but half turns): each row then
  // samples one or two texel rows, and only their covered columns need drawing.
  bool rowsAreLevel = false;
  // Level rows whose opaque texels stay opaque (tint alpha 255): they hide what is under them.
  bool occludes = false;
  // For level rows with the same texel u on every row: the texel columns per pixel step, and
  // the steps [insideLo, insideHi) whose u lies inside the sprite.
  bool hasColumns = false;
  int insideLo = 0, insideHi = 0;
  std::vector<std::int32_t> x0, left;
  std::vector<std::uint32_t> wx;
};

namespace {

// The box is found against the camera's whole rectangle, never a band's or a dirty part's:
// texel coordinates step from the box's left edge, so every way of splitting a frame samples
// the same texels.
bool Prepare(const DrawItem& item, const CameraView& view, const RectInt& clip, bool nearestOnly,
             Renderer::Prepared& out) {
  const Sprite& sprite = *item.sprite;
  const Texture& tex = *sprite.GetTexture();
  const RectInt& rect = sprite.TextureRect();
  const float ppu = sprite.PixelsPerUnit();
  // Texel coordinates of the sprite's rectangle -> sprite units -> world -> pixels.
  const Affine2 texelToUnits =
      Affine2::Scale({1.0f / ppu, 1.0f / ppu}) * Affine2::Translation({-sprite.Pivot().x,
                                                                         -sprite.Pivot().y});
  const Affine2 toPixels = view.WorldToScreenMatrix() * item.LocalToWorld() * texelToUnits;
  Affine2 inv;
  if (!toPixels.Inverse(inv)) return false;  // squashed flat: nothing to see

  const Vector2 corners[4] = {toPixels.Apply({0, 0}), toPixels.Apply({float(rect.width), 0}),
                              toPixels.Apply({0, float(rect.height)}),
                              toPixels.Apply({float(rect.width), float(rect.height)})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) {
    return false;
  }
  const float cl = static_cast<float>(clip.x), cr = static_cast<float>(clip.XMax());
  const float cb = static_cast<float>(clip.y), ct = static_cast<float>(clip.YMax());
  if (x1 <= cl || x0 >= cr || y1 <= cb || y0 >= ct) return false;
  const int bx0 = static_cast<int>(std::floor(std::max(x0, cl)));
  const int bx1 = static_cast<int>(std::ceil(std::min(x1, cr)));
  const int by0 = static_cast<int>(std::floor(std::max(y0, cb)));
  const int by1 = static_cast<int>(std::ceil(std::min(y1, ct)));
  out.box = RectInt{bx0, by0, bx1 - bx0, by1 - by0}.Intersect(clip);
  if (out.box.IsEmpty()) return false;

  const Color32 tint = ToColor32(item.tint);
  if (tint.a == 0) return false;
  raster::SpriteJob& job = out.job;
  job.texels = tex.PremultipliedRow(rect.y) + rect.x;
  job.stride = tex.Width();
  job.width = rect.width;
  job.height = rect.height;
  job.inv = inv;
  job.bilinear = !nearestOnly && tex.Filter() == FilterMode::Bilinear;
  job.flatTint = item.tintMode == TintMode::Flat;
  job.tinted = job.flatTint || tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  job.tint[0] = tint.r;
  job.tint[1] = tint.g;
  job.tint[2] = tint.b;
  job.tint[3] = tint.a;
  out.spans = sprite.RowSpans().data();
  out.rowsAreLevel = inv.c == 0.0f;
  // A texel step of at least 1/1000 pixel keeps the opaque-run bounds well inside rounding.
  out.occludes = out.rowsAreLevel && tint.a == 255 && std::fabs(inv.a) >= 1e-3f;
  return true;
}

// The column tables of a sprite whose texel u depends only on the target column, with the
// plain kernel's arithmetic for every entry.
void BuildColumns(Renderer::Prepared& p) {
  const raster::SpriteJob& job = p.job;
  const Affine2& inv = job.inv;
  const float cy = p.box.y + 0.5f, cx = p.box.x + 0.5f;
  const float u0 = inv.a * cx + inv.b * cy + inv.tx;
  const float rw = static_cast<float>(job.width);
  const std::size_t n = static_cast<std::size_t>(p.box.width) + 8;
  p.x0.assign(n, 0);
  if (job.bilinear) {
    p.left.assign(n, 0);
    p.wx.assign(n, 0);
  }
  p.insideLo = p.box.width;
  p.insideHi = 0;
  for (int k = 0; k < p.box.width; ++k) {
    const float u = u0 + inv.a * k;
    if (!(u >= 0 && u < rw)) continue;
    p.insideLo = std::min(p.insideLo, k);
    p.insideHi = k + 1;
    const std::size_t i = static_cast<std::size_t>(k);
    if (!job.bilinear) {
      p.x0[i] = std::min(static_cast<int>(u), job.width - 1);
      continue;
    }
    const float fu = u - 0.5f;
    int iu = static_cast<int>(fu);
    if (fu < static_cast<float>(iu)) --iu;
    p.wx[i] = static_cast<std::uint32_t>((fu - iu) * 256.0f + 0.5f);
    p.x0[i] = std::clamp(iu, 0, job.width - 1);
    p.left[i] = iu;
  }
  p.hasColumns = true;
}

// For a level row at texel height v0: the texel columns [begin, end) whose samples can carry
// any coverage; false when the row samples none. A pixel left out would only have blended a
// fully transparent sample, which changes nothing.
bool CoveredColumns(const Renderer::Prepared& p, float v0, float& begin, float& end) {
  const raster::SpriteJob& job = p.job;
  if (!(v0 >= 0 && v0 < static_cast<float>(job.height))) return false;
  TexelSpan span;
  if (!job.bilinear) {
    span = p.spans[std::min(static_cast<int>(v0), job.height - 1)];
  } else {
    // The two texel rows the sample mixes, and one more column on each side.
    const float fv = v0 - 0.5f;
    int iv = static_cast<int>(fv);
    if (fv < static_cast<float>(iv)) --iv;
    const TexelSpan a = p.spans[std::clamp(iv, 0, job.height - 1)];
    const TexelSpan b = p.spans[std::clamp(iv + 1, 0, job.height - 1)];
    if (a.begin == a.end) span = b;
    else if (b.begin == b.end) span = a;
    else span = {std::min(a.begin, b.begin), std::max(a.end, b.end)};
    if (span.begin == span.end) return false;
    span.begin -= 1;
    span.end += 1;
  }
  if (span.begin >= span.end) return false;
  begin = static_cast<float>(span.begin);
  end = static_cast<float>(span.end);
  return true;
}

// Where one sprite row is drawn: the texel coordinates at the box's left pixel and the pixel
// steps [lo, hi) from there, inside the target columns [x0, x1).
struct RowRun {
  float u0 = 0, v0 = 0;
  int lo = 0, hi = 0;
};

// plain: the reference way, every pixel of the sprite's box tested and sampled (only the
// span clip that the per-pixel test settles exactly).
bool FindRowRun(const Renderer::Prepared& p, int y, int x0, int x1, bool plain, RowRun& run) {
  const raster::SpriteJob& job = p.job;
  const Affine2& inv = job.inv;
  const float cy = y + 0.5f, cx = p.box.x + 0.5f;
  run.u0 = inv.a * cx + inv.b * cy + inv.tx;
  run.v0 = inv.c * cx + inv.d * cy + inv.ty;
  const int first = std::max(0, x0 - p.box.x), last = std::min(p.box.width, x1 - p.box.x);
  int lo = first, hi = last;
  if (lo >= hi) return false;
  if (p.rowsAreLevel && !plain) {
    float begin = 0, end = 0;
    if (!CoveredColumns(p, run.v0, begin, end)) return false;
    ClipSpan(run.u0 - begin, inv.a, end - begin, lo, hi);
    // One step more each side covers the rounding of the subtraction above.
    lo = std::max(lo - 1, first);
    hi = std::min(hi + 1, last);
  }
  ClipSpan(run.u0, inv.a, static_cast<float>(job.width), lo, hi);
  ClipSpan(run.v0, inv.c, static_cast<float>(job.height), lo, hi);
  run.lo = lo;
  run.hi = hi;
  return lo < hi;
}

// The target columns [xa, xb) of the row where every sample is fully opaque, found with two
// pixels to spare at each end, so that rounding never counts a pixel that is not.
bool OpaqueColumns(const Renderer::Prepared& p, const RowRun& run, int& xa, int& xb) {
  const raster::SpriteJob& job = p.job;
  float ua = 0, ub = 0;
  if (!job.bilinear) {
    const TexelSpan& span = p.spans[std::min(static_cast<int>(run.v0), job.height - 1)];
    ua = static_cast<float>(span.opaqueBegin);
    ub = static_cast<float>(span.opaqueEnd);
  } else {
    // All four texels of the sample opaque: both rows' runs, and u - 0.5 and u + 0.5 in them.
    const float fv = run.v0 - 0.5f;
    int iv = static_cast<int>(fv);
    if (fv < static_cast<float>(iv)) --iv;
    const TexelSpan& a = p.spans[std::clamp(iv, 0, job.height - 1)];
    const TexelSpan& b = p.spans[std::clamp(iv + 1, 0, job.height - 1)];
    ua = static_cast<float>(std::max(a.opaqueBegin, b.opaqueBegin)) + 0.5f;
    ub = static_cast<float>(std::min(a.opaqueEnd, b.opaqueEnd)) - 0.5f;
  }
  if (!(ua < ub)) return false;
  const float step = job.inv.a;
  float ka = (ua - run.u0) / step, kb = (ub - run.u0) / step;
  if (ka > kb) std::swap(ka, kb);
  const int k0 = std::max(static_cast<int>(std::ceil(ka)) + 2, run.lo);
  const int k1 = std::min(static_cast<int>(std::floor(kb)) - 2, run.hi);
  if (k0 >= k1) return false;
  xa = p.box.x + k0;
  xb = p.box.x + k1;
  return true;
}

// Sorted, disjoint column intervals [first, second) of one row.
using Intervals = std::vector<std::pair<int, int>>;

// Appends to out the parts of [a, b) that no interval of covered holds.
void Uncovered(const Intervals& covered, int a, int b, Intervals& out) {
  for (const auto& [ca, cb] : covered) {
    if (cb <= a) continue;
    if (ca >= b) break;
    if (ca > a) out.emplace_back(a, ca);
    a = std::max(a, cb);
    if (a >= b) return;
  }
  if (a < b) out.emplace_back(a, b);
}

void Cover(Intervals& covered, int a, int b) {
  auto it = covered.begin();
  while (it != covered.end() && it->second < a) ++it;
  auto last = it;
  while (last != covered.end() && last->first <= b) {
    a = std::min(a, last->first);
    b = std::max(b, last->second);
    ++last;
  }
  it = covered.erase(it, last);
  covered.insert(it, {a, b});
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

void Renderer::SetThreads(int threads) { _threads = std::max(threads, 0); }

std::vector<std::uint32_t> Renderer::DrawOrder(std::span<const DrawItem> items) {
  std::vector<std::uint32_t> order;
  order.reserve(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    if (Drawable(items[i])) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t l, std::uint32_t r) { return DrawsBefore(items[l], items[r]); });
  return order;
}

bool Renderer::IsVisible(const DrawItem& item, const Camera& camera, int surfaceWidth,
                         int surfaceHeight) {
  if (!Drawable(item) || !camera.DrawsLayer(item.layer)) return false;
  return camera.View(surfaceWidth, surfaceHeight).Sees(item.WorldBounds());
}

int Renderer::Render(const Camera& camera, std::span<const DrawItem> items, RenderTarget& target,
                     const RenderSettings& settings) {
  // Fog has no effect on sprites.
  if (target.Empty()) return 0;
  const CameraView view = camera.View(target.Width(), target.Height());
  const RectInt clip = view.PixelRect(target.Width(), target.Height());
  if (clip.IsEmpty()) return 0;
  const int drawn = Collect(camera, view, clip, items, settings);
  DrawParts(camera, clip, std::span(&clip, 1), target);
  if (_last.target == &target) _last.isValid = false;  // no longer what RenderChanged left
  return drawn;
}

namespace {

bool SameCamera(const Camera& a, const Camera& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         a.orthographicSize == b.orthographicSize && a.clearMode == b.clearMode &&
         a.backgroundColor == b.backgroundColor && a.viewport == b.viewport &&
         a.cullingMask == b.cullingMask;
}

bool SameJob(const raster::SpriteJob& a, const raster::SpriteJob& b) {
  const Affine2 &m = a.inv, &n = b.inv;
  return a.texels == b.texels && a.stride == b.stride && a.width == b.width &&
         a.height == b.height && m.a == n.a && m.b == n.b && m.tx == n.tx && m.c == n.c &&
         m.d == n.d && m.ty == n.ty && a.bilinear == b.bilinear && a.tinted == b.tinted &&
         a.flatTint == b.flatTint && a.tint[0] == b.tint[0] && a.tint[1] == b.tint[1] &&
         a.tint[2] == b.tint[2] && a.tint[3] == b.tint[3];
}

// Merges overlapping rectangles into their bounding rectangles until none overlap.
std::vector<RectInt> Disjoint(std::vector<RectInt> rects) {
  std::erase_if(rects, [](const RectInt& r) { return r.IsEmpty(); });
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        if (rects[i].Intersect(rects[j]).IsEmpty()) continue;
        const int x0 = std::min(rects[i].x, rects[j].x), y0 = std::min(rects[i].y, rects[j].y);
        const int x1 = std::max(rects[i].XMax(), rects[j].XMax());
        const int y1 = std::max(rects[i].YMax(), rects[j].YMax());
        rects[i] = {x0, y0, x1 - x0, y1 - y0};
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
        break;
      }
    }
  }
  return rects;
}

}  // namespace

int Renderer::RenderChanged(const Camera& camera, std::span<const DrawItem> items,
                            RenderTarget& target, const RenderSettings& settings) {
  _changed.clear();
  if (target.Empty()) {
    _last.isValid = false;
    return 0;
  }
  const CameraView view = camera.View(target.Width(), target.Height());
  const RectInt clip = view.PixelRect(target.Width(), target.Height());
  if (clip.IsEmpty()) {
    _last.isValid = false;
    return 0;
  }
  const int drawn = Collect(camera, view, clip, items, settings);
  std::vector<DrawnSprite> now;
  now.reserve(_prepared.size());
  for (std::size_t i = 0; i < _prepared.size(); ++i) {
    now.push_back({items[_preparedFrom[i]].sprite->SharedTexture(), _prepared[i].job, _prepared[i].box});
  }
  const bool incremental = _last.isValid && _last.target == &target &&
                           _last.width == target.Width() && _last.height == target.Height() &&
                           camera.clearMode == ClearMode::SolidColor && SameCamera(camera, _last.camera);
  if (!incremental) {
    _changed.push_back(clip);
  } else {
    // Sprites equal at the same place from the front and from the back of both lists draw
    // the same; every other sprite, old or new, marks its box. A pixel outside every marked
    // box is covered by the same sprites in the same order in both frames.
    const std::vector<DrawnSprite>& old = _last.sprites;
    std::size_t head = 0;
    const auto same = [](const DrawnSprite& a, const DrawnSprite& b) {
      return a.box == b.box && SameJob(a.job, b.job);
    };
    while (head < old.size() && head < now.size() && same(old[head], now[head])) ++head;
    std::size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           same(old[old.size() - 1 - tail], now[now.size() - 1 - tail])) {
      ++tail;
    }
    std::vector<RectInt> marked;
    for (std::size_t i = head; i < old.size() - tail; ++i) marked.push_back(old[i].box);
    for (std::size_t i = head; i < now.size() - tail; ++i) marked.push_back(now[i].box);
    _changed = Disjoint(std::move(marked));
  }
  if (!_changed.empty()) DrawParts(camera, clip, _changed, target);
  _last.isValid = camera.clearMode == ClearMode::SolidColor;
  _last.target = &target;
  _last.width = target.Width();
  _last.height = target.Height();
  _last.camera = camera;
  _last.sprites = std::move(now);
  return drawn;
}

int Renderer::Collect(const Camera& camera, const CameraView& view, const RectInt& clip,
                      std::span<const DrawItem> items, const RenderSettings& settings) {
  _order.clear();
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!Drawable(item) || !camera.DrawsLayer(item.layer)) continue;
    if (!view.Sees(item.WorldBounds())) continue;
    _order.push_back(i);
  }
  std::stable_sort(_order.begin(), _order.end(),
                   [&](std::uint32_t l, std::uint32_t r) { return DrawsBefore(items[l], items[r]); });
  _prepared.clear();
  _preparedFrom.clear();
  for (std::uint32_t i : _order) {
    Prepared p;
    if (!Prepare(items[i], view, clip, settings.nearestOnly, p)) continue;
    if (_path != raster::PixelPath::Plain && p.rowsAreLevel && p.job.inv.b == 0.0f) BuildColumns(p);
    _prepared.push_back(std::move(p));
    _preparedFrom.push_back(i);
  }
  return static_cast<int>(_order.size());
}

void Renderer::DrawParts(const Camera& camera, const RectInt& clip, std::span<const RectInt> parts,
                         RenderTarget& target) {
  const raster::Kernels kernels = raster::KernelsFor(_path);
  // The plain path is the reference: no clipping to covered columns, no hidden-pixel skips.
  const bool plain = _path == raster::PixelPath::Plain;
  const bool clear = camera.clearMode == ClearMode::SolidColor;
  const Color32 background = ToColor32(camera.backgroundColor);
  // Rows of the parts, cut into bands; a band draws its rows of every part.
  int rowLo = clip.YMax(), rowHi = clip.y;
  for (const RectInt& part : parts) {
    if (part.IsEmpty()) continue;
    rowLo = std::min(rowLo, part.y);
    rowHi = std::max(rowHi, part.YMax());
  }
  if (rowLo >= rowHi) return;
  BandPool& pool = BandPool::Shared();
  const int threads = _threads == 0 ? pool.MaxThreads() : std::min(_threads, pool.MaxThreads());
  const int rows = rowHi - rowLo;
  const int bands = std::clamp(std::min(threads * kBandsPerThread, rows / kMinBandRows), 1, rows);
  int scratchTexels = 0;  // the level kernels' row of texel columns
  for (const Prepared& p : _prepared) scratchTexels = std::max(scratchTexels, p.job.width + 2 + 8);
  const auto band = [&](int index) {
    const int y0 = rowLo + static_cast<int>(static_cast<long long>(rows) * index / bands);
    const int y1 = rowLo + static_cast<int>(static_cast<long long>(rows) * (index + 1) / bands);
    // Per row, sprites from the front back: each draws only the columns that no opaque run
    // in front of it hides (an opaque sample replaces whatever lies under it, so what it
    // hides never shows), then the visible pieces are drawn in order, back to front.
    struct Piece {
      const Prepared* sprite;
      RowRun run;
    };
    std::vector<Piece> pieces;
    Intervals covered, visible;
    std::vector<std::uint16_t> scratch(static_cast<std::size_t>(scratchTexels) * 4);
    for (const RectInt& part : parts) {
      const int py0 = std::max(y0, part.y), py1 = std::min(y1, part.YMax());
      if (py0 >= py1 || part.IsEmpty()) continue;
      if (clear) target.Fill({part.x, py0, part.width, py1 - py0}, background);
      for (int y = py0; y < py1; ++y) {
        pieces.clear();
        covered.clear();
        for (auto it = _prepared.rbegin(); it != _prepared.rend(); ++it) {
          const Prepared& p = *it;
          if (y < p.box.y || y >= p.box.YMax()) continue;
          RowRun run;
          if (!FindRowRun(p, y, part.x, part.XMax(), plain, run)) continue;
          visible.clear();
          Uncovered(covered, p.box.x + run.lo, p.box.x + run.hi, visible);
          for (const auto& [a, b] : visible) {
            RowRun piece = run;
            piece.lo = a - p.box.x;
            piece.hi = b - p.box.x;
            pieces.push_back({&p, piece});
          }
          int xa = 0, xb = 0;
          if (!plain && p.occludes && OpaqueColumns(p, run, xa, xb)) Cover(covered, xa, xb);
        }
        Color32* row = target.Row(y);
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
          const Prepared& p = *it->sprite;
          const RowRun& r = it->run;
          if (p.hasColumns) {
            // Rows reach here only when their texel v lies inside (see CoveredColumns).
            const int lo = std::max(r.lo, p.insideLo), hi = std::min(r.hi, p.insideHi);
            const raster::ColumnTable cols{p.x0.data(), p.left.data(), p.wx.data()};
            if (lo < hi) kernels.level(p.job, cols, r.v0, lo, hi, row + p.box.x, scratch.data());
          } else {
            kernels.row(p.job, r.u0, r.v0, r.lo, r.hi, row + p.box.x);
          }
        }
      }
    }
  };
  pool.Run(bands, threads, band);
}

}  // namespace plat
