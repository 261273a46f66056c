#pragma once

// Where a window goes on a monitor, as a plain rule.

// A rectangle in screen pixels; right and bottom lie just outside it.
struct ScreenBox {
  int left, top, right, bottom;
};

// A window of the given size in the middle of a monitor's work area. One
// larger than the area keeps its top-left corner inside it, so that its
// caption and its first controls can be reached.
ScreenBox CentredIn(int width, int height, const ScreenBox& workArea);
