#include "MenuRightClick.h"

#include <cwchar>

namespace {
// A filter procedure is given no data of its own: this is the one way it
// reaches the open menu's session, set for exactly the filter's lifetime.
MenuRightClick* active = nullptr;

// The open menu under a point, if a menu window lies there.
HMENU MenuAt(POINT at) {
  const HWND window = WindowFromPoint(at);
  wchar_t name[8] = {};
  if (window == nullptr || GetClassNameW(window, name, 8) == 0 ||
      std::wcscmp(name, L"#32768") != 0) {
    return nullptr;
  }
  return reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
}
}  // namespace

MenuRightClick::MenuRightClick(Target& target)
    : target_(target),
      hook_(SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId())) {
  active = this;
}

MenuRightClick::~MenuRightClick() {
  active = nullptr;
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
}

bool MenuRightClick::Take(const MSG& message) {
  switch (message.message) {
    case WM_RBUTTONUP: {
      const HMENU menu = MenuAt(message.pt);
      const int position = menu != nullptr ? MenuItemFromPoint(nullptr, menu, message.pt) : -1;
      return position >= 0 && target_.RightReleased(menu, position, message.pt);
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (message.wParam == VK_APPS || (message.wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0)) {
        return target_.ContextKey();
      }
      return false;
    default:
      return false;
  }
}

LRESULT CALLBACK MenuRightClick::Filter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_MENU && active != nullptr && active->Take(*reinterpret_cast<MSG*>(lParam))) {
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
