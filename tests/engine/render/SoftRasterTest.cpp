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

}  // namespace
