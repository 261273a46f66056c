#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FolderChain.h"
#include "Forms.h"
#include "Handles.h"

// The notification code in the parent's WM_COMMAND when the user opens an
// entry of a folder list; no standard control sends it.
inline constexpr WORD kFolderListOpened = 0x4001;

// A folder list: the chain of folders from the drive root down to the
// current folder, indented, then the current folder's subfolders.
//
// A window of its own holding an owner-drawn list box, which another process
// reads as usual (LB_GETTEXT gives an entry's text, "c:\" for a drive root,
// else the folder's name). The parent hears WM_COMMAND with
// MAKEWPARAM(id, kFolderListOpened) and the control's window as lParam each
// time the user opens an entry (double click or Enter) and the current
// folder changes. WM_SETCURSOR for the pointer over the list reaches the
// parent with that window as wParam too.
class FolderList {
 public:
  FolderList() = default;
  ~FolderList();
  FolderList(const FolderList&) = delete;
  FolderList& operator=(const FolderList&) = delete;

  // A child of parent at place (pixels) with the given control id and font;
  // empty until SetFolder.
  bool Create(HWND parent, const RECT& place, int id, HFONT font);
  HWND Handle() const { return window; }
  // Laid out again at another place (pixels) for another DPI and font.
  void Rescale(const RECT& place, HFONT font, int dpi);
  const std::string& Current() const { return current; }
  // Goes to the folder (a drive root "D:\" included) without notifying the
  // parent; false, with nothing changed, when the folder cannot be listed
  // (missing, a file, a drive without medium or not ready, not a full path).
  bool SetFolder(const std::string& path);
  // The second half of SetFolder, for a folder in current-folder form whose
  // subfolders were read away from the window (ReadSubfolders).
  void Show(const std::string& folder, std::vector<std::string> subfolders);
  // When set, an entry the user opens goes here instead of being read at
  // once; the owner reads it and calls Show and then Opened.
  std::function<void(const std::string&)> openElsewhere;
  // Tells the parent the current folder changed by the user's choice.
  void Opened();
  // Reads the current folder's subfolders from the disk again (or takes
  // them as read away from the window); the highlighted entry stays when it
  // is still there.
  void Reread();
  void Reread(std::vector<std::string> subfolders);

 private:
  friend LRESULT CALLBACK FormProcedure<FolderList>(HWND, UINT, WPARAM, LPARAM);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCreate();
  int ItemHeight(HWND measured) const;
  void Fill(std::vector<FolderListEntry> newEntries, const std::string& highlighted, int topIndex);
  int Highlighted() const;
  void Open(int index);
  void Draw(const DRAWITEMSTRUCT& item) const;
  void DrawFolder(HDC dc, int left, int top, bool open) const;
  static LRESULT CALLBACK ListProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window = nullptr;
  HWND list = nullptr;
  WNDPROC listProcedure = nullptr;  // the list box's own
  HFONT font = nullptr;
  int dpi = 96;
  int itemHeight = 16;
  std::string current;
  std::vector<FolderListEntry> entries;  // one per list item, in list order
  Unique<GdiTraits<HPEN>> outline;
  Unique<GdiTraits<HBRUSH>> folderFill;
  Unique<GdiTraits<HBRUSH>> flapFill;
};
