// menufloor.exe FOLDER [--files] [--icons] [--context]: the least a tray
// program can do to pop up the tray program's menu, built with the same flags
// as floor.exe. A right click on its icon pops a plain menu of the same 22
// entries, texts, check marks and submenus. Its first entry is named after
// FOLDER and opens a submenu of FOLDER's subfolders, listed when it opens as
// the tray program lists them (FindFirstFileEx, the shell's order, the first
// 500) and shown after "Open" and a separator, each an entry with an empty
// submenu as the tray program shows them; with --files its files follow,
// within the same 500. With --icons every entry that names a folder, drive,
// system folder or file shows the shell's small icon, looked up as the tray
// program looks them up (a listed folder or file by its attributes, what may
// carry its own icon by its file, a system folder by its shell name) but at
// once, and drawn on request as the tray program draws them where menus are
// not themed. With --context a right click on a subfolder shows the shell's
// context menu for it (ContextFloor).
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <map>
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
  bool files = false;
  bool icons = false;
  int iconSize = 16;
  HMENU subfolders = nullptr;    // while the menu is open
  std::map<int, HICON> made;     // each distinct icon, while the menu is open
  std::vector<HICON> itemIcons;  // by item data less one
  bool contextMenus = false;
  bool ole = false;
  std::optional<ContextFloor> context;  // while the menu is open

  // The shell's small icon, made once a menu for each distinct one.
  HICON Icon(const std::wstring& path, bool byAttributes, bool isFolder) {
    SHFILEINFOW info{};
    PIDLIST_ABSOLUTE id = nullptr;
    UINT flags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
    if (path.rfind(L"::", 0) == 0) {
      SHParseDisplayName(path.c_str(), nullptr, &id, 0, nullptr);
      flags |= SHGFI_PIDL;
    } else if (byAttributes) {
      flags |= SHGFI_USEFILEATTRIBUTES;
    }
    const auto* item = id ? reinterpret_cast<const wchar_t*>(id) : path.c_str();
    const DWORD attributes = isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    HICON icon = nullptr;
    if (SHGetFileInfoW(item, attributes, &info, sizeof info, flags)) {
      const auto found = made.find(info.iIcon);
      if (found != made.end()) {
        icon = found->second;
      } else if (SHGetFileInfoW(item, attributes, &info, sizeof info, flags | SHGFI_ICON)) {
        icon = made[info.iIcon] = info.hIcon;
      }
    }
    ILFree(id);
    return icon;
  }

  // The entry just appended shows the icon, drawn on request.
  void Decorate(HMENU menu, const std::wstring& path, bool byAttributes, bool isFolder) {
    if (!icons) return;
    itemIcons.push_back(Icon(path, byAttributes, isFolder));
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_BITMAP | MIIM_DATA;
    info.hbmpItem = HBMMENU_CALLBACK;
    info.dwItemData = itemIcons.size();
    SetMenuItemInfoW(menu, GetMenuItemCount(menu) - 1, TRUE, &info);
  }

  void FillSubfolders() {
    WIN32_FIND_DATAW entry;
    UniqueFind search(
        FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                         files ? FindExSearchNameMatch : FindExSearchLimitToDirectories, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH));
    std::vector<std::wstring> names, fileNames;
    for (bool more = static_cast<bool>(search); more; more = FindNextFileW(search.get(), &entry)) {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        names.push_back(name);
      } else if (files) {
        fileNames.push_back(name);
      }
    }
    const auto logically = [](const std::wstring& a, const std::wstring& b) {
      return StrCmpLogicalW(a.c_str(), b.c_str()) < 0;
    };
    std::sort(names.begin(), names.end(), logically);
    std::sort(fileNames.begin(), fileNames.end(), logically);
    AppendMenuW(subfolders, MF_STRING, 1, L"Open");
    SetMenuDefaultItem(subfolders, 1, FALSE);
    AppendMenuW(subfolders, MF_SEPARATOR, 0, nullptr);
    names.resize(std::min(names.size(), kListed));
    fileNames.resize(std::min(fileNames.size(), kListed - names.size()));
    // Each an entry that opens a submenu of its own, as the tray program shows them.
    for (const std::wstring& name : names) {
      AppendMenuW(subfolders, MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()),
                  name.c_str());
      Decorate(subfolders, folder + L"\\" + name, true, true);
    }
    for (const std::wstring& name : fileNames) {
      AppendMenuW(subfolders, MF_STRING, 2, name.c_str());
      const std::wstring type = name.substr(std::min(name.size(), name.find_last_of(L'.')));
      const bool own = type == L".exe" || type == L".lnk" || type == L".ico";
      Decorate(subfolders, folder + L"\\" + name, !own, false);
    }
  }

  void PopUp() {
    UniqueMenu menu(CreatePopupMenu());
    subfolders = CreatePopupMenu();
    const std::wstring first = L"1. " + folder.substr(folder.find_last_of(L'\\') + 1);
    AppendMenuW(menu.get(), MF_POPUP | MF_CHECKED, reinterpret_cast<UINT_PTR>(subfolders),
                first.c_str());
    Decorate(menu.get(), folder, false, true);
    for (int i = 2; i <= 8; ++i) {
      AppendMenuW(menu.get(), MF_GRAYED, 100 + i, (std::to_wstring(i) + L". Not Set").c_str());
    }
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    const HMENU drives = CreatePopupMenu();
    for (const wchar_t* drive : {L"A:\\", L"C:\\", L"D:\\", L"E:\\", L"F:\\", L"G:\\", L"H:\\"}) {
      AppendMenuW(drives, MF_STRING, 200, drive);
      Decorate(drives, drive, false, true);
    }
    AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(drives), L"Drives");
    AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    const HMENU system = CreatePopupMenu();
    const wchar_t* const shellNames[] = {
        L"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", L"::{21EC2020-3AEA-1069-A2DD-08002B30309D}",
        L"::{992CFFA0-F557-101A-88EC-00DD010CCC48}", L"::{2227A280-3AEA-1069-A2DE-08002B30309D}",
        L"::{645FF040-5081-101B-9F08-00AA002F954E}"};
    int k = 0;
    for (const wchar_t* name :
         {L"My Computer", L"Control Panel", L"Dial-Up Networking", L"Printers", L"Recycle Bin"}) {
      AppendMenuW(system, MF_STRING, 300, name);
      Decorate(system, shellNames[k++], false, true);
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
    for (const auto& [index, icon] : made) DestroyIcon(icon);
    made.clear();
    itemIcons.clear();
  }
};

MenuFloor menuFloor;

LRESULT CALLBACK MenuFloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (menuFloor.context && menuFloor.context->OnMessage(message)) return 0;
  switch (message) {
    case kTrayCallbackMessage:
      if (lParam == WM_RBUTTONDOWN) menuFloor.PopUp();
      return 0;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_MENU) return DefWindowProcW(window, message, wParam, lParam);
      item->itemWidth = item->itemHeight = static_cast<UINT>(menuFloor.iconSize);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType != ODT_MENU || item->itemData == 0 ||
          item->itemData > menuFloor.itemIcons.size()) {
        return DefWindowProcW(window, message, wParam, lParam);
      }
      const RECT& r = item->rcItem;
      const int size = menuFloor.iconSize;
      DrawIconEx(item->hDC, r.left + (r.right - r.left - size) / 2,
                 r.top + (r.bottom - r.top - size) / 2, menuFloor.itemIcons[item->itemData - 1],
                 size, size, 0, nullptr, DI_NORMAL);
      return TRUE;
    }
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
  for (int i = 2; i < count; ++i) {
    menuFloor.files = menuFloor.files || std::wstring(arguments[i]) == L"--files";
    menuFloor.icons = menuFloor.icons || std::wstring(arguments[i]) == L"--icons";
    menuFloor.contextMenus = menuFloor.contextMenus || std::wstring(arguments[i]) == L"--context";
  }
  LocalFree(arguments);
  menuFloor.iconSize = GetSystemMetrics(SM_CXSMICON);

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
