#include "Forms.h"

#include "Twips.h"

namespace {
// A window's device context, released on leaving the scope.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};
}  // namespace

int ScreenDpi() {
  const int dpi = GetDeviceCaps(WindowDc(nullptr).get(), LOGPIXELSY);
  return dpi > 0 ? dpi : 96;
}

RECT TwipsToRect(const TwipRect& place, int dpi) {
  const int left = TwipsToPixels(place.left, dpi);
  const int top = TwipsToPixels(place.top, dpi);
  return RECT{left, top, left + TwipsToPixels(place.width, dpi),
              top + TwipsToPixels(place.height, dpi)};
}

UniqueFont MakeFont(const char* face, double points, int dpi, FontLook look) {
  return UniqueFont(CreateFontW(
      FontHeightForPoints(points, dpi), 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE,
      look.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, Wide(face).c_str()));
}

HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style,
                const TwipRect& place, int id, int dpi, HFONT font) {
  return AddControl(parent, windowClass, text, style, TwipsToRect(place, dpi), id, font);
}

HWND AddControl(HWND parent, const char* windowClass, const char* text, DWORD style, const RECT& r,
                int id, HFONT font, DWORD exStyle) {
  // A null text (an icon's static) stays null.
  const std::wstring wideText = text != nullptr ? Wide(text) : std::wstring();
  const HWND control = CreateWindowExW(
      exStyle, Wide(windowClass).c_str(), text != nullptr ? wideText.c_str() : nullptr,
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, r.left, r.top, r.right - r.left,
      r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleW(nullptr), nullptr);
  if (control != nullptr && font != nullptr) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return control;
}

SIZE TextExtent(HWND window, HFONT font, const std::string& text) {
  SIZE size{};
  const WindowDc dc(window);
  const HGDIOBJ old = SelectObject(dc.get(), font);
  const std::wstring wide = Wide(text);
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc.get(), old);
  return size;
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) {
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

SIZE FrameSize(const FormFrame& frame, int dpi) {
  const int width = TwipsToPixels(frame.widthTwips, dpi);
  const int height = TwipsToPixels(frame.heightTwips, dpi);
  if (!frame.clientSize) return SIZE{width, height};
  return OuterSizeForClient(width, height, frame.style, frame.exStyle);
}

void GrowToClientHeight(HWND window, const FormFrame& frame, int clientTwips) {
  const int dpi = ScreenDpi();
  const SIZE given = FrameSize(frame, dpi);
  const SIZE needed =
      OuterSizeForClient(TwipsToPixels(frame.widthTwips, dpi), TwipsToPixels(clientTwips, dpi),
                         frame.style, frame.exStyle);
  if (needed.cy <= given.cy) return;
  SetWindowPos(window, nullptr, 0, 0, given.cx, needed.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterOnScreen(window);
}

void CenterOnScreen(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int ShowMessage(HWND owner, const std::string& text, const std::string& title, UINT flags) {
  return MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), flags);
}

int RunMessageLoop(HWND dialogKeysWindow) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (dialogKeysWindow != nullptr && IsWindow(dialogKeysWindow) &&
        IsDialogMessageW(dialogKeysWindow, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

void RunModal(HWND window, HWND owner) {
  if (owner != nullptr) EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  MSG message;
  while (IsWindow(window)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (owner != nullptr && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
    SetForegroundWindow(owner);
  }
}

void KeepFocusOnActivate(HWND window, WPARAM activation, HWND& lastFocus, HWND fallback) {
  if (LOWORD(activation) == WA_INACTIVE) {
    lastFocus = GetFocus();
  } else {
    SetFocus(IsChild(window, lastFocus) ? lastFocus : fallback);
  }
}
