#include "platform/window/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
  int out_w, out_h;
  bool square, integer;
  platform::PictureFit want;
};

TEST(PictureFit, AspectCorrectedSquareAndWholeMultiples) {
  const FitCase cases[] = {
      // 4:3 by default: 200 rows as tall as 240 square pixels, centred.
      {960, 720, false, false, {0, 0, 960, 720, 3, 3}},
      {1920, 1080, false, false, {240, 0, 1440, 1080, 4, 5}},
      {1000, 1000, false, false, {0, 125, 1000, 750, 3, 3}},
      // Square pixels keep 16:10.
      {1920, 1080, true, false, {96, 0, 1728, 1080, 5, 5}},
      // Whole multiples only, square: the largest k with 320k x 200k inside.
      {1920, 1080, true, true, {160, 40, 1600, 1000, 5, 5}},
      // Whole multiples, corrected: columns k, rows nearest 1.2k (5:6 exact).
      {1920, 1200, false, true, {160, 0, 1600, 1200, 5, 6}},
      {1920, 1080, false, true, {320, 40, 1280, 1000, 4, 5}},
      // Smaller than the picture: one to one, centred (clipped by the window).
      {300, 150, false, true, {-10, -25, 320, 200, 1, 1}},
  };
  for (const auto& c : cases) {
    platform::PictureFit f = platform::fit_picture(c.out_w, c.out_h, c.square, c.integer);
    SCOPED_TRACE(testing::Message() << c.out_w << "x" << c.out_h << " square=" << c.square << " integer=" << c.integer);
    EXPECT_EQ(f.x, c.want.x);
    EXPECT_EQ(f.y, c.want.y);
    EXPECT_EQ(f.w, c.want.w);
    EXPECT_EQ(f.h, c.want.h);
    EXPECT_EQ(f.nearest_x, c.want.nearest_x);
    EXPECT_EQ(f.nearest_y, c.want.nearest_y);
  }
}

TEST(PictureFit, StartingWindowSize) {
  int w = 0, h = 0;
  platform::window_size_for_scale(2, false, 1920, 1080, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  platform::window_size_for_scale(2, true, 1920, 1080, &w, &h);
  EXPECT_EQ(h, 400);
  // Unset: the largest multiple within nine tenths of the desktop.
  platform::window_size_for_scale(0, false, 1920, 1080, &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  platform::window_size_for_scale(0, false, 640, 480, &w, &h);
  EXPECT_EQ(w, 320);
}

}  // namespace
