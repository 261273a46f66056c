#pragma once

// Layouts are kept in twips (1/1440 inch) and turned into pixels for the
// screen's real DPI, so the windows keep their proportions at any scaling.

// twips * dpi / 1440, rounded half away from zero as MulDiv does.
int TwipsToPixels(int twips, int dpi);

// Font height in pixels (negative: character height, as CreateFont takes it).
int FontHeightForPoints(double points, int dpi);
