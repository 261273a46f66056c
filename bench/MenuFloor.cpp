// menufloor.exe FOLDER [--context]: the least a tray program can do to pop up the tray
// program's menu, built with the same flags as floor.exe. A right click on
// its icon pops a plain menu of the same 22 entries, texts, check marks and
// submenus. Its first entry is named after FOLDER and opens a submenu of
// FOLDER's subfolders, listed when it opens as the tray program lists them
// (FindFirstFileEx, the shell's order, the first 500) and shown after "Open"
// and a separator, each an entry with an empty submenu as the tray program
// shows them. With --context a right click on one of them shows the shell's
// context menu for it (ContextFloor).
#include <windows.h>

#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ContextFloor.h"
#include "Handles.h"
#include "TrayWindow.h"

namespace {

constexpr std::size_t kListed = 500;

struct MenuFloor {
  HWND window = nullptr;
  NOTIFYICONDATAW record{};
  std::wstring folder;
  HMENU subfolders = nullptr;  // while the menu is open
  bool contextMenus = false;
  bool ole = false;
  std::optional<ContextFloor> context;  // while the menu is open

  void FillSubfolders() const {
    WIN32_FIND_DATAW entry;
    UniqueFind search(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                       FindExSearchLimitToDirectories, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH));
    std::vector<std::wstring> names;
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &entry)) {
      const std::wstring name = entry.cFileName;
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != L"." && name != L"..") {
        names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
      return StrCmpLogicalW(a.c_str(), b.c_str()) < 0;
    });
    AppendMenuW(subfolders, MF_STRING, 1, L"Open");
    SetMenuDefaultItem(subfolders, 1, FALSE);
    AppendMenuW(subfolders, MF_SEPARATOR, 0, nullptr);
    names.resize(std::min(names.size(), kListed));
    // Each an entry that opens a submenu of its own, as the tray program shows them.
    for (const std::wstring& name : names) {
      AppendMenuW(subfolders, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()),
                  name.c_str());
    }
  }

  void PopUp() {
    UniqueMenu menu(CreatePopupMenu());
    subfolders = CreatePopupMenu();
    const std::wstring first = L"1. " + folder.substr(folder.find_last_of(L'\\') + 1);
    AppendMenuW(menu.get(), MF_POPUP | MF_CHECKED, reinterpret_cast<UINT_PTR>(subfolders),
                first.c_str());
    for (int i = 2; i <= 8; ++i) {
      AppendMenuW(menu.get(), MF_GRAYED, 100 + i, (std::to_wstring(i) + L". Not Set").c_str());
    }
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    const HMENU drives = CreatePopupMenu();
    for (const wchar_t* drive : {L"A:\\", L"C:\\", L"D:\\", L"E:\\", L"F:\\", L"G:\\", L"H:\\"}) {
      AppendMenuW(drives, MF_STRING, 200, drive);
    }
    AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(drives), L"Drives");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    const HMENU system = CreatePopupMenu();
    for (const wchar_t* name :
         {L"My Computer", L"Control Panel", L"Dial-Up Networking", L"Printers", L"Recycle Bin"}) {
      AppendMenuW(system, MF_STRING, 300, name);
    }
    AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(system), L"System Folders");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING | MF_CHECKED, 400, L"Normal Mode");
    for (const wchar_t* name : {L"Explore Mode", L"Refresh Menu", L"Configuration ..."}) {
      AppendMenuW(menu.get(), MF_STRING, 400, name);
    }
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, 404, L"About");
    AppendMenuW(menu.get(), MF_STRING, 404, L"Read Me");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.get(), MF_STRING, 406, L"Close Program");

    // As every tray program must for its menu to close on a click elsewhere.
    SetForegroundWindow(window);
    POINT at{};
    GetCursorPos(&at);
    if (contextMenus) context.emplace(window, subfolders, folder, ole);
    TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    PostMessageW(window, WM_NULL, 0, 0);
    context.reset();
    subfolders = nullptr;
  }
};

MenuFloor menuFloor;

LRESULT CALLBACK MenuFloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (menuFloor.context && menuFloor.context->OnMessage(message)) return 0;
  switch (message) {
    case kTrayCallbackMessage:
      if (lParam == WM_RBUTTONDOWN) menuFloor.PopUp();
      return 0;
    case WM_INITMENUPOPUP:
      if (reinterpret_cast<HMENU>(wParam) == menuFloor.subfolders &&
          GetMenuItemCount(menuFloor.subfolders) == 0) {
        menuFloor.FillSubfolders();
      }
      return 0;
    case WM_CLOSE:
      Shell_NotifyIconW(NIM_DELETE, &menuFloor.record);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (count < 2) return 2;
  menuFloor.folder = arguments[1];
  menuFloor.contextMenus = count > 2 && std::wstring(arguments[2]) == L"--context";
  LocalFree(arguments);

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MenuFloorProcedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = L"BenchMenuFloor";
  RegisterClassW(&windowClass);
  menuFloor.window = CreateWindowExW(WS_EX_TOOLWINDOW, L"BenchMenuFloor", L"menu floor", WS_POPUP,
                                     -2000, -2000, 100, 100, nullptr, nullptr, instance, nullptr);
  menuFloor.record.cbSize = NOTIFYICONDATAW_V1_SIZE;
  menuFloor.record.hWnd = menuFloor.window;
  menuFloor.record.uID = 1;
  menuFloor.record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  menuFloor.record.uCallbackMessage = kTrayCallbackMessage;
  menuFloor.record.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
  lstrcpynW(menuFloor.record.szTip, L"menu floor", ARRAYSIZE(menuFloor.record.szTip));
  Shell_NotifyIconW(NIM_ADD, &menuFloor.record);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
