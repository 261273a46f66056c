/*
 * Centres a window on each axis separately.
 */
#include "WindowPlace.h"

#include <algorithm>

namespace {
int CentredStart(int size, int areaStart, int areaEnd) {
  // In an area from 0 to 1000, size 400 starts at 300; size 1200 gives -100, raised to 0.
  return std::max(areaStart, areaStart + (areaEnd - areaStart - size) / 2);
}
}  // namespace

ScreenBox CentredIn(int width, int height, const ScreenBox& workArea) {
  const int left = CentredStart(width, workArea.left, workArea.right);
  const int top = CentredStart(height, workArea.top, workArea.bottom);
  return {left, top, left + width, top + height};
}
