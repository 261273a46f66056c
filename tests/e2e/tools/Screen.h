#pragma once

// What the driver reads off the screen: pixels of a rectangle, saved as a
// BMP file when asked, icons drawn the same way to compare, the screen's dpi.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// 24-bit rows from the bottom up, each padded to four bytes: the layout of
// a BMP file.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rows;

  int Stride() const { return (width * 3 + 3) & ~3; }
  // 0xRRGGBB; y counts from the top.
  uint32_t Rgb(int x, int y) const;
};

// The part of the rectangle that lies on the screen; throws when none does.
Pixels CaptureScreen(const RECT& rect);

// The icon drawn at the given size on a plain background, as a static
// control draws it.
Pixels DrawnIcon(HICON icon, int width, int height, COLORREF background);

// The whole (virtual) screen in screen coordinates.
RECT ScreenRect();

void SaveBmp(const Pixels& pixels, const std::string& path);

int ScreenDpi();
