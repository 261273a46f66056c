/*
 * Converts lengths to whole pixels.
 */
#include "Twips.h"

#include <cmath>

int TwipsToPixels(int twips, int dpi) {
  // Widened before multiplying, against overflow; 1215 at 144 DPI is 121.5, giving 122.
  const long long product = static_cast<long long>(twips) * dpi;
  const long long half = 720;
  return static_cast<int>(product >= 0 ? (product + half) / 1440 : -((-product + half) / 1440));
}

int FontHeightForPoints(double points, int dpi) {
  return -static_cast<int>(std::lround(points * dpi / 72.0));
}
