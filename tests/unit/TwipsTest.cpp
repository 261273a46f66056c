/*
 * Checks the conversions from twips and point sizes to pixels at several screen resolutions, with
 * their rounding and sign.
 */
#include "Twips.h"

#include <gtest/gtest.h>

namespace {
TEST(Twips, ScaleWithTheScreenDpi) {
  struct Case {
    int twips, dpi, pixels;
  };
  // At 96 dpi a pixel is 15 twips, so 7 twips round down to 0 and 8 round up to 1.
  const Case cases[] = {
      {15, 96, 1}, {5100, 96, 340}, {1275, 96, 85},   {8970, 96, 598}, {7, 96, 0},
      {8, 96, 1},  {1943, 96, 130}, {5100, 144, 510}, {30, 120, 3},    {-15, 96, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
  }
}

TEST(Twips, FontHeightsFollowThePointSize) {
  // 8.25 points at 96 dpi are 8.25 * 96 / 72 = 11 pixels, given as a negative height. At 144 dpi
  // 16.5 becomes 17.
  EXPECT_EQ(FontHeightForPoints(8.25, 96), -11);
  EXPECT_EQ(FontHeightForPoints(9, 96), -12);
  EXPECT_EQ(FontHeightForPoints(8.25, 144), -17);
}
}  // namespace
