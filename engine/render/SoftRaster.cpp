#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cstring>

namespace engine::softraster {
namespace {

// One colour over a row: the colour's share is worked out once.
void BlendRow(uint32_t* row, int n, uint32_t argb) {
  const uint32_t a = argb >> 24, ia = 255 - a;
  const uint32_t srb = (argb & 0x00FF00FFu) * a + 0x00800080u, sg = (argb & 0x0000FF00u) * a + 0x00008000u;
  for (int i = 0; i < n; ++i) {
    const uint32_t d = row[i];
    uint32_t rb = srb + (d & 0x00FF00FFu) * ia;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = sg + (d & 0x0000FF00u) * ia;
    g = ((g + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
    const uint32_t t = (d >> 24) * ia + 128;
    row[i] = (a + ((t + (t >> 8)) >> 8)) << 24 | rb | g;
  }
}

void ColourRow(uint32_t* row, int n, uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255)
    std::fill_n(row, n, argb);
  else if (a > 0)
    BlendRow(row, n, argb);
}

PixelClip Within(const PixelTarget& target, const PixelClip& clip) {
  return {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
          std::min(clip.y1, target.height)};
}

}  // namespace

void Clear(const PixelTarget& target, const PixelClip& clip, uint32_t argb) {
  const PixelClip c = Within(target, clip);
  if (c.empty()) return;
  for (int y = c.y0; y < c.y1; ++y)
    std::fill_n(target.pixels + static_cast<ptrdiff_t>(y) * target.stride + c.x0, c.x1 - c.x0, argb | 0xFF000000u);
}

void FillSpans(const PixelTarget& target, const PixelClip& clip, const std::vector<PixelSpan>& spans, uint32_t argb) {
  const PixelClip c = Within(target, clip);
  if (c.empty() || (argb >> 24) == 0) return;
  for (const PixelSpan& s : spans) {
    if (s.y < c.y0 || s.y >= c.y1) continue;
    const int x0 = std::max(s.x0, c.x0), x1 = std::min(s.x1, c.x1);
    if (x1 > x0) ColourRow(target.pixels + static_cast<ptrdiff_t>(s.y) * target.stride + x0, x1 - x0, argb);
  }
}

void FillRect(const PixelTarget& target, const PixelClip& clip, int x0, int y0, int x1, int y1, uint32_t argb) {
  const PixelClip c = Within(target, clip);
  x0 = std::max(x0, c.x0);
  y0 = std::max(y0, c.y0);
  x1 = std::min(x1, c.x1);
  y1 = std::min(y1, c.y1);
  if (x1 <= x0 || y1 <= y0 || (argb >> 24) == 0) return;
  for (int y = y0; y < y1; ++y)
    ColourRow(target.pixels + static_cast<ptrdiff_t>(y) * target.stride + x0, x1 - x0, argb);
}

void Draw(const PixelTarget& target, const PixelClip& clip, int x, int y, const uint32_t* src, int srcStride, int w,
          int h, bool opaque) {
  const PixelClip c = Within(target, clip);
  const int x0 = std::max(x, c.x0), y0 = std::max(y, c.y0);
  const int x1 = std::min(x + w, c.x1), y1 = std::min(y + h, c.y1);
  if (x1 <= x0 || y1 <= y0) return;
  const int n = x1 - x0;
  for (int row = y0; row < y1; ++row) {
    uint32_t* d = target.pixels + static_cast<ptrdiff_t>(row) * target.stride + x0;
    const uint32_t* s = src + static_cast<ptrdiff_t>(row - y) * srcStride + (x0 - x);
    if (opaque) {
      std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const uint32_t p = s[i], a = p >> 24;
      if (a == 255)
        d[i] = p;
      else if (a != 0)
        d[i] = Blend(d[i], p, a);
    }
  }
}

}  // namespace engine::softraster
