#include "FormWindow.h"

FormWindow::~FormWindow() {
  if (window == nullptr) return;
  // Detached first: the messages of its end reach no part of this struct,
  // which is already taken apart down to here.
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

LRESULT FormWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_ACTIVATE:
      if (const HWND fallback = FocusFallback()) {
        KeepFocusOnActivate(window, wParam, lastFocus, fallback);
        return 0;
      }
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
  }
  if (const std::optional<LRESULT> handled = OnOtherMessage(message, wParam, lParam)) {
    return *handled;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
