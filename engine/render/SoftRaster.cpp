#include "engine/render/SoftRaster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::softraster {
namespace {

#if defined(__SSE2__)
// Four pixels at a time, each channel in 16 bits, with the same sums and rounding as Blend, so
// the pixels are identical to the one-by-one path. Per 16-bit lane of two pixels: the source
// times alpha plus 128 (the alpha lane: 255 x alpha) and 255 - alpha.
inline void Shares(__m128i s8, __m128i& shareLo, __m128i& shareHi, __m128i& keepLo, __m128i& keepHi) {
  const __m128i zero = _mm_setzero_si128(), v255 = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  auto one = [&](__m128i s, __m128i& share, __m128i& keep) {
    // Spreads each pixel's alpha over its four lanes, so that one multiply weights all its
    // channels.
    __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
    a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
    // With the source's alpha lane forced to 255 the share there is 255 x alpha, which the
    // division in Blend4 turns back into alpha itself.
    share = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, alphaLane), a), round);
    keep = _mm_sub_epi16(v255, a);
  };
  one(_mm_unpacklo_epi8(s8, zero), shareLo, keepLo);
  one(_mm_unpackhi_epi8(s8, zero), shareHi, keepHi);
}

inline __m128i Blend4(__m128i d8, __m128i shareLo, __m128i shareHi, __m128i keepLo, __m128i keepHi) {
  const __m128i zero = _mm_setzero_si128();
  auto half = [](__m128i dh, __m128i sh, __m128i kh) {
    // Divides by 255 with rounding, using shifts only. Colour 200 at alpha 128 over 100 gives
    // 25728 + 12700 = 38428, then (38428 + 150) >> 8 = 150. The largest sum is 255 * 255 + 128 =
    // 65153, and 65407 after adding its high byte, so a 16-bit lane never wraps.
    __m128i t = _mm_add_epi16(sh, _mm_mullo_epi16(dh, kh));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  };
  return _mm_packus_epi16(half(_mm_unpacklo_epi8(d8, zero), shareLo, keepLo),
                          half(_mm_unpackhi_epi8(d8, zero), shareHi, keepHi));
}
#endif

// One colour over a row: the colour's share is worked out once.
void BlendRow(uint32_t* row, int n, uint32_t argb) {
  const uint32_t a = argb >> 24, ia = 255 - a;
  int i = 0;
#if defined(__SSE2__)
  __m128i shareLo, shareHi, keepLo, keepHi;
  Shares(_mm_set1_epi32(static_cast<int>(argb)), shareLo, shareHi, keepLo, keepHi);
  // A row can start at any pixel, hence the unaligned load and store. The last one to three pixels
  // are left to the loop below, which goes on from the same i.
  for (; i + 4 <= n; i += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(row + i);
    _mm_storeu_si128(p, Blend4(_mm_loadu_si128(p), shareLo, shareHi, keepLo, keepHi));
  }
#endif
  // Red and blue share one word, sixteen bits apart, and green has its own, so each product has
  // room for 16 bits without spilling into its neighbour. The added 0x80 per channel is the
  // rounding half.
  const uint32_t srb = (argb & 0x00FF00FFu) * a + 0x00800080u, sg = (argb & 0x0000FF00u) * a + 0x00008000u;
  for (; i < n; ++i) {
    const uint32_t d = row[i];
    uint32_t rb = srb + (d & 0x00FF00FFu) * ia;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    uint32_t g = sg + (d & 0x0000FF00u) * ia;
    g = ((g + ((g >> 8) & 0x0000FF00u)) >> 8) & 0x0000FF00u;
    const uint32_t t = (d >> 24) * ia + 128;
    // An opaque target stays opaque: with a = 100 and 255 below, t is 39653, the shifts give 155,
    // and 100 + 155 = 255.
    row[i] = (a + ((t + (t >> 8)) >> 8)) << 24 | rb | g;
  }
}

void ColourRow(uint32_t* row, int n, uint32_t argb) {
  const uint32_t a = argb >> 24;
  // Full alpha is stored without reading the target, and zero alpha leaves the row untouched.
  if (a == 255)
    std::fill_n(row, n, argb);
  else if (a > 0)
    BlendRow(row, n, argb);
}

// Source pixels over a row of the target (straight alpha); `opaque` says every one is.
void DrawRow(uint32_t* d, const uint32_t* s, int n, bool opaque) {
  if (opaque) {
    // Copies the alpha bytes too, and needs source and target rows that do not overlap.
    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    const __m128i src4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Alpha bytes all 0 (nothing to draw) or all 255 (a plain copy) skip the arithmetic.
    const int alphas = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(src4, 24), _mm_setzero_si128()));
    // The shift leaves alpha in each pixel's lowest byte, so one mask bit in four carries the
    // answer; 0x1111 picks those bits for the four pixels.
    if ((alphas & 0x1111) == 0x1111) continue;
    __m128i* dst = reinterpret_cast<__m128i*>(d + i);
    const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_srli_epi32(src4, 24), _mm_set1_epi32(255)));
    if ((full & 0x1111) == 0x1111) {
      _mm_storeu_si128(dst, src4);
      continue;
    }
    __m128i shareLo, shareHi, keepLo, keepHi;
    Shares(src4, shareLo, shareHi, keepLo, keepHi);
    _mm_storeu_si128(dst, Blend4(_mm_loadu_si128(dst), shareLo, shareHi, keepLo, keepHi));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p = s[i], a = p >> 24;
    if (a == 255)
      d[i] = p;
    else if (a != 0)
      d[i] = Blend(d[i], p, a);
  }
}

// Source pixels over a row with their alpha scaled by `alpha` (255 draws them as they are).
void DrawRowFaded(uint32_t* d, const uint32_t* s, int n, bool opaque, uint32_t alpha) {
  if (alpha >= 255) {
    DrawRow(d, s, n, opaque);
    return;
  }
  static thread_local std::vector<uint32_t> faded;
  faded.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const uint32_t p = s[i];
    faded[static_cast<size_t>(i)] = (((p >> 24) * alpha + 127) / 255) << 24 | (p & 0x00FFFFFFu);
  }
  DrawRow(d, faded.data(), n, false);
}

// Where clip and target do not meet, the result has x1 <= x0 or y1 <= y0, which the callers take
// as nothing to draw.
PixelClip Within(const PixelTarget& target, const PixelClip& clip) {
  return {std::max(clip.x0, 0), std::max(clip.y0, 0), std::min(clip.x1, target.width),
          std::min(clip.y1, target.height)};
}

}  // namespace

// Overwrites without blending and forces alpha to 255, so 0x00102030 is stored as 0xFF102030.
void Clear(const PixelTarget& target, const PixelClip& clip, uint32_t argb) {
  const PixelClip c = Within(target, clip);
  if (c.empty()) return;
  for (int y = c.y0; y < c.y1; ++y)
    std::fill_n(target.pixels + static_cast<ptrdiff_t>(y) * target.stride + c.x0, c.x1 - c.x0, argb | 0xFF000000u);
}

void FillSpans(const PixelTarget& target, const PixelClip& clip, const std::vector<PixelSpan>& spans, uint32_t argb) {
  const PixelClip c = Within(target, clip);
  if (c.empty() || (argb >> 24) == 0) return;
  // Spans are drawn one after another, so a pixel covered by two of them gets a translucent colour
  // twice.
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
          int h, bool opaque, uint32_t alpha) {
  const PixelClip c = Within(target, clip);
  const int x0 = std::max(x, c.x0), y0 = std::max(y, c.y0);
  const int x1 = std::min(x + w, c.x1), y1 = std::min(y + h, c.y1);
  if (x1 <= x0 || y1 <= y0 || alpha == 0) return;
  for (int row = y0; row < y1; ++row)
    DrawRowFaded(target.pixels + static_cast<ptrdiff_t>(row) * target.stride + x0,
                 src + static_cast<ptrdiff_t>(row - y) * srcStride + (x0 - x), x1 - x0, opaque, alpha);
}

void DrawScaled(const PixelTarget& target, const PixelClip& clip, int x, int y, int w, int h, const uint32_t* src,
                int srcStride, int srcW, int srcH, bool opaque, uint32_t alpha) {
  const PixelClip c = Within(target, clip);
  const int x0 = std::max(x, c.x0), y0 = std::max(y, c.y0);
  const int x1 = std::min(x + w, c.x1), y1 = std::min(y + h, c.y1);
  if (x1 <= x0 || y1 <= y0 || srcW <= 0 || srcH <= 0 || alpha == 0) return;
  // Each pixel takes the source pixel under its centre; a row is gathered first and then drawn
  // as an unscaled row is, so the blending is the same.
  const int n = x1 - x0;
  std::vector<int> columns(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    columns[static_cast<size_t>(i)] =
        static_cast<int>((2 * static_cast<int64_t>(x0 - x + i) + 1) * srcW / (2 * static_cast<int64_t>(w)));
  std::vector<uint32_t> gathered(static_cast<size_t>(n));
  for (int row = y0; row < y1; ++row) {
    const int sy = static_cast<int>((2 * static_cast<int64_t>(row - y) + 1) * srcH / (2 * static_cast<int64_t>(h)));
    const uint32_t* s = src + static_cast<ptrdiff_t>(sy) * srcStride;
    for (int i = 0; i < n; ++i) gathered[static_cast<size_t>(i)] = s[columns[static_cast<size_t>(i)]];
    DrawRowFaded(target.pixels + static_cast<ptrdiff_t>(row) * target.stride + x0, gathered.data(), n, opaque, alpha);
  }
}

}  // namespace engine::softraster
