// menuhook.dll: loaded into the tray process by menuread.exe, because pop-up
// menus cannot be read from another process under Wine. At a message of the
// hooked thread it writes every open menu of that thread to menu.out beside
// itself.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ToolSupport.h"

namespace {
HMODULE self = nullptr;

// One line an item: depth, kind, checked, enabled, default (drawn bold),
// screen rectangle, highlighted, its picture ("drawn" when its owner draws
// it on request, "bitmap", or "-"), caption.
void WriteItems(FILE* out, HMENU menu, int depth) {
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t caption[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_STRING | MIIM_BITMAP;
    info.dwTypeData = caption;
    info.cch = 255;
    GetMenuItemInfoW(menu, i, TRUE, &info);
    RECT place{};
    GetMenuItemRect(nullptr, menu, i, &place);
    const char* kind = (info.fType & MFT_SEPARATOR) ? "separator"
                       : info.hSubMenu              ? "submenu"
                                                    : "entry";
    const char* picture = info.hbmpItem == HBMMENU_CALLBACK ? "drawn"
                          : info.hbmpItem != nullptr        ? "bitmap"
                                                            : "-";
    std::fprintf(out, "%d\t%s\t%d\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t%d\t%s\t%s\n", depth, kind,
                 (info.fState & MFS_CHECKED) ? 1 : 0, (info.fState & MFS_DISABLED) ? 0 : 1,
                 (info.fState & MFS_DEFAULT) ? 1 : 0, place.left, place.top, place.right,
                 place.bottom, (info.fState & MFS_HILITE) ? 1 : 0, picture, Utf8(caption).c_str());
    if (info.hSubMenu) WriteItems(out, info.hSubMenu, depth + 1);
  }
}

BOOL CALLBACK WriteMenuWindow(HWND window, LPARAM out) {
  wchar_t className[16] = {};
  GetClassNameW(window, className, 16);
  if (std::wstring(className) != L"#32768" || !IsWindowVisible(window)) return TRUE;
  const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  std::fprintf(reinterpret_cast<FILE*>(out), "menu\t%p\n", static_cast<void*>(menu));
  if (menu) WriteItems(reinterpret_cast<FILE*>(out), menu, 0);
  return TRUE;
}

void WriteMenus() {
  const std::string done = BesideModule(self, "menu.out");
  const std::string writing = done + ".part";
  FILE* out = _wfopen(Wide(writing).c_str(), L"wb");
  if (!out) return;
  EnumThreadWindows(GetCurrentThreadId(), WriteMenuWindow, reinterpret_cast<LPARAM>(out));
  std::fclose(out);
  MoveFileExW(Wide(writing).c_str(), Wide(done).c_str(), MOVEFILE_REPLACE_EXISTING);
}
}  // namespace

// The DLL may stay loaded between reads, so menuread deleting menu.out is
// what asks for the next one.
extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 &&
      GetFileAttributesW(Wide(BesideModule(self, "menu.out")).c_str()) == INVALID_FILE_ATTRIBUTES) {
    WriteMenus();
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) self = instance;
  return TRUE;
}
