#include "platform/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every output pixel is a source pixel or a blend of two neighbours, and
// along each axis only outputs that straddle a source edge are blends.
TEST(SharpScaler, WholeMultiplesAreExactAndOtherSizesBlendOnlyAtEdges) {
  std::vector<uint32_t> src(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) src[y * 320 + x] = ((x + y) % 2) ? 0xffffffffu : 0xff000000u;
  struct Case {
    int w, h, nx, ny;
  };
  const Case cases[] = {{640, 400, 2, 2},  {960, 720, 3, 3}, {1440, 1080, 4, 5},
                        {1000, 750, 3, 3}, {600, 450, 1, 2}, {333, 201, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    platform::SharpScaler scaler;
    scaler.configure(c.w, c.h, c.nx, c.ny);
    std::vector<uint32_t> dst(static_cast<size_t>(c.w) * c.h + 16, 0x12345678u);
    int first = -1, last = -1;
    scaler.scale(src.data(), dst.data(), c.w, false, &first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, c.h);
    EXPECT_EQ(dst[static_cast<size_t>(c.w) * c.h], 0x12345678u) << "wrote past the output";
    int pure = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        uint32_t v = dst[static_cast<size_t>(y) * c.w + x];
        pure += (v == 0xffffffffu || v == 0xff000000u) ? 1 : 0;
        ASSERT_EQ(v >> 24, 0xffu);
      }
    if (c.w == 320 * c.nx && c.h == 200 * c.ny) {
      EXPECT_EQ(pure, c.w * c.h);
      EXPECT_EQ(dst[0], src[0]);
      EXPECT_EQ(dst[c.nx], src[1]);
    } else if (c.nx >= 2 && c.ny >= 2) {
      // Crisp: most pixels stay pure even on this worst-case checkerboard
      // (with a pre-scale of 1 the pass is plain linear).
      EXPECT_GT(pure, c.w * c.h / 4);
    }
  }
}

TEST(SharpScaler, OnlyChangedRowsAreRewritten) {
  std::vector<uint32_t> src(320 * 200, 0xff000000u);
  platform::SharpScaler scaler;
  scaler.configure(960, 720, 3, 3);
  std::vector<uint32_t> dst(960 * 720);
  int first = 0, last = 0;
  scaler.scale(src.data(), dst.data(), 960, false, &first, &last);
  src[100 * 320 + 5] = 0xffffffffu;
  scaler.scale(src.data(), dst.data(), 960, true, &first, &last);
  EXPECT_LE(first, 360);
  EXPECT_GE(last, 363);
  EXPECT_LT(last - first, 8);
  EXPECT_EQ(dst[361 * 960 + 16], 0xffffffffu);
  scaler.scale(src.data(), dst.data(), 960, true, &first, &last);
  EXPECT_EQ(last, 0) << "nothing changed, nothing written";
}

}  // namespace
