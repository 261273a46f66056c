/*
 * Catches a right-button release inside an open menu and turns it into a shell context menu for
 * the entry beneath. The hook runs Filter, Take records the path and point and posts kShowMessage,
 * and the window must hand that message to OnMessage, which calls Show. A non-empty item_ marks a
 * request still in progress.
 */
#include "ContextFloor.h"

#include <shlobj.h>

namespace {
constexpr UINT kShowMessage = WM_APP + 3;
// The filter procedure has no data of its own: the one floor of the open menu.
ContextFloor* active = nullptr;
}  // namespace

ContextFloor::ContextFloor(HWND window, HMENU subfolders, std::wstring folder, bool& ole)
    : window_(window),
      subfolders_(subfolders),
      folder_(std::move(folder)),
      ole_(ole),
      hook_(SetWindowsHookExW(WH_MSGFILTER, Filter, nullptr, GetCurrentThreadId())) {
  active = this;
}

ContextFloor::~ContextFloor() {
  active = nullptr;
  if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
}

// TRUE keeps the menu from handling the release itself; other messages go on down the hook chain.
LRESULT CALLBACK ContextFloor::Filter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_MENU && active != nullptr && active->Take(*reinterpret_cast<MSG*>(lParam))) {
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A subfolder's entry: below "Open" and the separator.
bool ContextFloor::Take(const MSG& message) {
  if (message.message != WM_RBUTTONUP || !item_.empty()) return false;
  const HWND under = WindowFromPoint(message.pt);
  if (reinterpret_cast<HMENU>(SendMessageW(under, MN_GETHMENU, 0, 0)) != subfolders_) return false;
  const int position = MenuItemFromPoint(nullptr, subfolders_, message.pt);
  wchar_t name[MAX_PATH] = {};
  // The test also covers -1, which MenuItemFromPoint returns when no item lies there.
  if (position < 2 || GetMenuStringW(subfolders_, position, name, MAX_PATH, MF_BYPOSITION) <= 0) {
    return false;
  }
  item_ = folder_ + L"\\" + name;
  at_ = message.pt;
  PostMessageW(window_, kShowMessage, 0, 0);
  return true;
}

bool ContextFloor::OnMessage(UINT message) {
  if (message != kShowMessage) return false;
  Show();
  // Cleared only after Show returns, so releases during the shell's menu start no second request.
  item_.clear();
  return true;
}

void ContextFloor::Show() {
  // A failed OleInitialize leaves ole_ false, so the next call tries again.
  if (!ole_) ole_ = SUCCEEDED(OleInitialize(nullptr));
  PIDLIST_ABSOLUTE pidl = nullptr;
  if (FAILED(SHParseDisplayName(item_.c_str(), nullptr, &pidl, 0, nullptr))) return;
  IShellFolder* parent = nullptr;
  PCUITEMID_CHILD child = nullptr;
  IContextMenu* shell = nullptr;
  if (SUCCEEDED(
          SHBindToParent(pidl, IID_IShellFolder, reinterpret_cast<void**>(&parent), &child))) {
    parent->GetUIObjectOf(window_, 1, &child, IID_IContextMenu, nullptr,
                          reinterpret_cast<void**>(&shell));
    parent->Release();
  }
  if (shell != nullptr) {
    const HMENU menu = CreatePopupMenu();
    if (SUCCEEDED(shell->QueryContextMenu(menu, 0, 1, 0x7FFF, CMF_NORMAL))) {
      TrackPopupMenuEx(menu, TPM_RECURSE | TPM_RETURNCMD | TPM_RIGHTBUTTON, at_.x, at_.y, window_,
                       nullptr);
    }
    DestroyMenu(menu);
    shell->Release();
  }
  // Freed last because child points into pidl.
  ILFree(pidl);
}
