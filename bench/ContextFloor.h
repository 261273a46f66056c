#pragma once

#include <windows.h>

#include <string>

// The least a tray program can do to show the shell's context menu for an
// entry of its subfolder submenu, the way the tray program asks for it: the
// right button's release seen by a menu message filter, posted to the
// window, the item asked of the shell as Explorer asks it, and the shell's
// menu shown over the open one. For as long as the menu is open.
class ContextFloor {
 public:
  // subfolders lists folder's subfolders by name; ole tells whether OLE was
  // entered, once for the program.
  ContextFloor(HWND window, HMENU subfolders, std::wstring folder, bool& ole);
  ~ContextFloor();
  ContextFloor(const ContextFloor&) = delete;
  ContextFloor& operator=(const ContextFloor&) = delete;

  // The message the filter posts: true when it was.
  bool OnMessage(UINT message);

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
  bool Take(const MSG& message);
  void Show();

  HWND window_;
  HMENU subfolders_;
  std::wstring folder_;
  bool& ole_;
  HHOOK hook_;
  std::wstring item_;
  POINT at_{};
};
