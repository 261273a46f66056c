/*
 * Copies part of the screen, or an icon drawn off screen, into 24-bit pixel rows, and writes such
 * rows as a BMP file. Both sources pass a drawing callback to PaintPixels, which supplies a memory
 * bitmap and copies out the result. BmpHeader describes the rows both to GDI and to the file, so
 * they go from one to the other without conversion.
 */
#include "Screen.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "FileText.h"

namespace {

// A DC from GetDC is given back with ReleaseDC, but one from CreateCompatibleDC is destroyed with
// DeleteDC, hence two separate owners.
struct ScreenDcRelease {
  void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcRelease>;

struct DcDelete {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDelete>;

struct ObjectDelete {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDelete>;

// Puts the DC's previous object back, so the bitmap can be deleted after.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

ScreenDc GetScreenDc() {
  ScreenDc dc(GetDC(nullptr));
  if (!dc) throw std::runtime_error("no screen DC (is there a display?)");
  return dc;
}

BITMAPINFOHEADER BmpHeader(const Pixels& pixels) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = pixels.width;
  // A positive height means rows from the bottom up, the order Pixels::Rgb relies on.
  header.biHeight = pixels.height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // This is 0 when PaintPixels asks, as the rows are still empty then; GDI accepts that for
  // BI_RGB.
  header.biSizeImage = static_cast<DWORD>(pixels.rows.size());
  return header;
}

// Gives a memory DC holding a bitmap of the size to `paint`, and returns
// what was painted.
template <typename Paint>
Pixels PaintPixels(int width, int height, Paint paint) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  BITMAPINFO info{};
  info.bmiHeader = BmpHeader(pixels);

  const ScreenDc screenDc = GetScreenDc();
  const MemoryDc memoryDc(CreateCompatibleDC(screenDc.get()));
  void* bits = nullptr;
  const OwnedBitmap bitmap(
      CreateDIBSection(screenDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!memoryDc || !bitmap) throw std::runtime_error("no memory for a bitmap");
  {
    // The block ends the selection before the bitmap's owner runs, because a bitmap still selected
    // into a DC cannot be deleted.
    const Selection selection(memoryDc.get(), bitmap.get());
    paint(memoryDc.get(), screenDc.get());
    // GDI may batch drawing calls; without the flush, the direct read of the bits below could miss
    // some.
    GdiFlush();
  }
  pixels.rows.resize(static_cast<size_t>(pixels.Stride()) * height);
  // The bits belong to the bitmap and go with it on return. One copy is enough, as DIB rows are
  // padded to four bytes just as Stride counts them.
  std::memcpy(pixels.rows.data(), bits, pixels.rows.size());
  return pixels;
}

}  // namespace

uint32_t Pixels::Rgb(int x, int y) const {
  // At width 5 a row takes 16 bytes, so in a picture 4 high, x = 2, y = 0 is at 3 * 16 + 6 = 54.
  // Neither coordinate is checked, so both must lie inside the picture.
  const uint8_t* bgr = &rows[static_cast<size_t>(height - 1 - y) * Stride() + x * 3];
  return (uint32_t{bgr[2]} << 16) | (uint32_t{bgr[1]} << 8) | bgr[0];
}

RECT ScreenRect() {
  // Left and top are negative when a monitor lies left of or above the primary one.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

Pixels CaptureScreen(const RECT& rect) {
  const RECT screen = ScreenRect();
  RECT visible;
  // The result may be smaller than asked: on a screen starting at 0, a rectangle from -10 to 90
  // gives 90 columns, and x = 0 is then screen column 0.
  if (!IntersectRect(&visible, &rect, &screen)) throw std::runtime_error("nothing on the screen");
  const int width = visible.right - visible.left;
  const int height = visible.bottom - visible.top;
  return PaintPixels(width, height, [&](HDC memoryDc, HDC screenDc) {
    if (!BitBlt(memoryDc, 0, 0, width, height, screenDc, visible.left, visible.top, SRCCOPY)) {
      throw std::runtime_error("cannot copy from the screen");
    }
  });
}

Pixels DrawnIcon(HICON icon, int width, int height, COLORREF background) {
  return PaintPixels(width, height, [&](HDC memoryDc, HDC) {
    const RECT all{0, 0, width, height};
    SetBkColor(memoryDc, background);
    // With no text and ETO_OPAQUE this only fills the rectangle with the background colour, which
    // then shows through the icon's transparent parts.
    ExtTextOutW(memoryDc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    DrawIconEx(memoryDc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
  });
}

void SaveBmp(const Pixels& pixels, const std::string& path) {
  const BITMAPINFOHEADER info = BmpHeader(pixels);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels follow both headers directly, at byte 14 + 40 = 54.
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.rows.size());

  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  bytes.append(reinterpret_cast<const char*>(pixels.rows.data()), pixels.rows.size());
  if (WriteWholeFile(path, bytes) != 0) throw std::runtime_error("cannot write " + path);
}

int ScreenDpi() { return GetDeviceCaps(GetScreenDc().get(), LOGPIXELSY); }
