/*
 * Pins how a window of a given size is centred in a work area whose left and top may be negative
 * or offset. A side too long for the area starts at its left or top edge and overhangs the far
 * one.
 */
#include "WindowPlace.h"

#include <gtest/gtest.h>

namespace {
TEST(WindowPlace, CentredInsideTheWorkArea) {
  struct Case {
    const char* what;
    int width, height;
    ScreenBox area, placed;
  };
  // Odd difference: (1024 - 401) / 2 = 311.5 gives left 311 and right 311 + 401 = 712. Too wide:
  // left stays 0 instead of (1024 - 1300) / 2 = -138.
  const Case cases[] = {
      {"the primary monitor's whole screen", 400, 300, {0, 0, 1024, 768}, {312, 234, 712, 534}},
      {"a task bar at the bottom", 400, 300, {0, 0, 1024, 728}, {312, 214, 712, 514}},
      {"a task bar on the left", 400, 300, {60, 0, 1024, 768}, {342, 234, 742, 534}},
      {"a monitor right of the primary", 400, 300, {1920, 0, 3200, 1024}, {2360, 362, 2760, 662}},
      {"a monitor left of and above the primary",
       400,
       300,
       {-1280, -200, 0, 824},
       {-840, 162, -440, 462}},
      {"an odd difference rounds to the left", 401, 301, {0, 0, 1024, 768}, {311, 233, 712, 534}},
      {"exactly the work area's size", 1024, 728, {0, 0, 1024, 728}, {0, 0, 1024, 728}},
      {"wider than the work area", 1300, 300, {0, 0, 1024, 768}, {0, 234, 1300, 534}},
      {"taller than a monitor left of the primary",
       400,
       900,
       {-1280, 0, 0, 768},
       {-840, 0, -440, 900}},
  };
  for (const Case& c : cases) {
    const ScreenBox placed = CentredIn(c.width, c.height, c.area);
    EXPECT_EQ(placed.left, c.placed.left) << c.what;
    EXPECT_EQ(placed.top, c.placed.top) << c.what;
    EXPECT_EQ(placed.right, c.placed.right) << c.what;
    EXPECT_EQ(placed.bottom, c.placed.bottom) << c.what;
  }
}
}  // namespace
