// The processor's own pixel writes: every path (four pixels at a time, the rest one by one, the
// copy and skip shortcuts) must give exactly the pixels of the one-pixel blend.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/SoftRaster.h"

namespace {

using namespace engine;

uint32_t Reference(uint32_t d, uint32_t s) { return softraster::Blend(d, s, s >> 24); }

TEST(SoftRasterTest, EveryPathBlendsAsTheOnePixelBlend) {
  std::mt19937 engine32(7);
  auto random = [&] { return static_cast<uint32_t>(engine32()); };
  constexpr int kW = 37, kH = 5;  // rows that do not end on four pixels
  std::vector<uint32_t> base(kW * kH), src(kW * kH);
  for (auto& p : base) p = random();
  for (size_t i = 0; i < src.size(); ++i) {
    const uint32_t alpha[] = {0, 255, random() & 0xFF};  // skipped, copied and blended runs
    src[i] = (random() & 0x00FFFFFFu) | alpha[(i / 4) % 3] << 24;
  }
  // A picture drawn partly outside the clip.
  std::vector<uint32_t> got = base;
  const PixelTarget target{got.data(), kW, kH, kW};
  softraster::Draw(target, {2, 1, kW, kH}, 0, 0, src.data(), kW, kW, kH, false);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y) * kW + x;
      const uint32_t want = (x >= 2 && y >= 1) ? Reference(base[i], src[i]) : base[i];
      ASSERT_EQ(got[i], want) << x << "," << y;
    }
  // One colour over rows, for a run of alphas.
  for (uint32_t alpha : {0u, 1u, 90u, 128u, 254u, 255u}) {
    const uint32_t colour = (random() & 0x00FFFFFFu) | alpha << 24;
    got = base;
    softraster::FillRect(target, {0, 0, kW, kH}, 1, 0, kW, kH, colour);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y) * kW + x;
        ASSERT_EQ(got[i], x >= 1 ? Reference(base[i], colour) : base[i]) << alpha << " at " << x << "," << y;
      }
  }
}

TEST(SoftRasterTest, TheBlendRoundsAsDividingBy255) {
  for (uint32_t a : {0u, 1u, 127u, 128u, 200u, 255u})
    for (uint32_t d : {0u, 1u, 100u, 254u, 255u})
      for (uint32_t s : {0u, 3u, 128u, 255u}) {
        const uint32_t got = softraster::Blend(d * 0x01010101u, s * 0x00010101u, a);
        const uint32_t colour = (s * a + d * (255 - a) + 127) / 255, alphaOut = a + (d * (255 - a) + 127) / 255;
        EXPECT_EQ(got & 0xFF, colour) << a << " " << d << " " << s;
        EXPECT_EQ(got >> 24, alphaOut) << a << " " << d << " " << s;
      }
}

// Stretched drawing takes the source pixel under each pixel's centre and blends it as Draw does:
// at the source's own size it is Draw, and it keeps inside the clip at any scale.
TEST(SoftRasterTest, ScaledDrawingBlendsAsDrawAndClips) {
  std::mt19937 engine32(11);
  auto random = [&] { return static_cast<uint32_t>(engine32()); };
  constexpr int kW = 37, kH = 9, kSrcW = 13, kSrcH = 5;
  std::vector<uint32_t> base(kW * kH), src(kSrcW * kSrcH);
  for (auto& p : base) p = random();
  for (size_t i = 0; i < src.size(); ++i) {
    const uint32_t alpha[] = {0, 255, random() & 0xFF};
    src[i] = (random() & 0x00FFFFFFu) | alpha[(i / 3) % 3] << 24;
  }
  {  // at scale 1, exactly Draw, clip and all
    std::vector<uint32_t> want = base, got = base;
    softraster::Draw({want.data(), kW, kH, kW}, {2, 1, 30, kH}, -1, 2, src.data(), kSrcW, kSrcW, kSrcH, false);
    softraster::DrawScaled({got.data(), kW, kH, kW}, {2, 1, 30, kH}, -1, 2, kSrcW, kSrcH, src.data(), kSrcW, kSrcW,
                           kSrcH, false);
    EXPECT_EQ(got, want);
  }
  struct Case {
    int x, y, w, h;
    PixelClip clip;
  };
  const Case cases[] = {
      {0, 0, 26, 10, {0, 0, kW, kH}},  // twice the size, cut at the bottom by the target
      {3, 1, 30, 7, {5, 2, 20, 6}},    // stretched unevenly, clipped on every side
      {-4, -2, 7, 3, {0, 0, kW, kH}},  // shrunk, partly off the target
      {10, 4, 13, 5, {12, 5, 12, 9}},  // an empty clip draws nothing
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got = base;
    softraster::DrawScaled({got.data(), kW, kH, kW}, c.clip, c.x, c.y, c.w, c.h, src.data(), kSrcW, kSrcW, kSrcH,
                           false);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const size_t i = static_cast<size_t>(y) * kW + x;
        const bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h && x >= c.clip.x0 && x < c.clip.x1 &&
                            y >= c.clip.y0 && y < c.clip.y1;
        uint32_t want = base[i];
        if (inside) {
          const int sx = (2 * (x - c.x) + 1) * kSrcW / (2 * c.w), sy = (2 * (y - c.y) + 1) * kSrcH / (2 * c.h);
          want = Reference(base[i], src[static_cast<size_t>(sy) * kSrcW + sx]);
        }
        ASSERT_EQ(got[i], want) << c.x << "," << c.y << " " << c.w << "x" << c.h << " at " << x << "," << y;
      }
  }
}

}  // namespace
