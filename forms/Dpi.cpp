/*
 * Answers questions of scale through user32.dll functions looked up by name, so the program still
 * starts on a system whose user32.dll lacks them. Each pointer is kept in a function-local static,
 * so its lookup runs once; a null pointer sends the caller to the system-wide calls instead.
 */
#include "Dpi.h"

#include "Handles.h"

namespace {
template <class Function>
Function UserFunction(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}
}  // namespace

int ScreenDpi() {
  const WindowDc screen(nullptr);
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND window) {
  static const auto forWindow = UserFunction<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  if (forWindow != nullptr && window != nullptr) {
    if (const UINT dpi = forWindow(window)) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

int MetricForDpi(int index, int dpi) {
  static const auto forDpi = UserFunction<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, static_cast<UINT>(dpi));
  // Scales the metric from the system's DPI to the one asked: 16 pixels at 96 become 24 at 144.
  return MulDiv(GetSystemMetrics(index), dpi, ScreenDpi());
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
  static const auto adjust =
      UserFunction<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT r{0, 0, clientWidth, clientHeight};
  if (adjust == nullptr || !adjust(&r, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return SIZE{r.right - r.left, r.bottom - r.top};
}
