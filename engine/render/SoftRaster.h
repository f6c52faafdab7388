#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Spans.h"

namespace engine {

/// Rows of 32-bit pixels laid out 0xAARRGGBB (SDL's ARGB8888 and XRGB8888), written by the
/// processor straight: what the software renderer's own command queue and general blitters
/// cost more than the pixels do for a flat 2D frame of many small pieces.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int stride = 0;  // pixels from one row to the next
};

/// A rectangle of pixels [x0, x1) x [y0, y1) that writes are kept inside.
struct PixelClip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// Straight-alpha blending ("source over"), rounded as exactly as dividing by 255.
namespace softraster {

/// `d` under `s` at alpha `a` (the alpha channel of the result: a + d's alpha x (1 - a)).
inline uint32_t Blend(uint32_t d, uint32_t s, uint32_t a) {
  const uint32_t ia = 255 - a;
  uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = (s & 0x0000FF00u) * a + (d & 0x0000FF00u) * ia + 0x00008000u;
  g = ((g + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
  const uint32_t t = (d >> 24) * ia + 128;
  const uint32_t alpha = a + ((t + (t >> 8)) >> 8);
  return alpha << 24 | rb | g;
}

/// Fills every pixel of the clip with one opaque colour.
void Clear(const PixelTarget& target, const PixelClip& clip, uint32_t argb);
/// Fills rows of pixels with one colour (straight alpha), inside the clip.
void FillSpans(const PixelTarget& target, const PixelClip& clip, const std::vector<PixelSpan>& spans, uint32_t argb);
/// Fills the rectangle [x0, x1) x [y0, y1) with one colour, inside the clip.
void FillRect(const PixelTarget& target, const PixelClip& clip, int x0, int y0, int x1, int y1, uint32_t argb);
/// Draws `w` x `h` pixels of `src` (straight alpha, `srcStride` pixels a row) with their top left
/// at (x, y), inside the clip; `opaque` says every source pixel is, so rows are copied. `alpha`
/// scales every source pixel's alpha (a fading picture draws from the one copy).
void Draw(const PixelTarget& target, const PixelClip& clip, int x, int y, const uint32_t* src, int srcStride, int w,
          int h, bool opaque, uint32_t alpha = 255);
/// Draws the `srcW` x `srcH` pixels of `src` stretched to `w` x `h` with their top left at (x, y),
/// each pixel the source pixel under its centre, inside the clip; blended as Draw blends (at the
/// source's own size it puts the same pixels).
void DrawScaled(const PixelTarget& target, const PixelClip& clip, int x, int y, int w, int h, const uint32_t* src,
                int srcStride, int srcW, int srcH, bool opaque, uint32_t alpha = 255);

}  // namespace softraster
}  // namespace engine
