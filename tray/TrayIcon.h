#pragma once

#include <windows.h>

#include <shellapi.h>

#include <optional>

#include "Handles.h"

// The program's icon in the notification area: added once, added again when
// the taskbar is made anew, its picture drawn for the display's scale, and
// taken away by its owner.
class TrayIcon {
 public:
  // The window hears the mouse over the icon as `message`, the mouse
  // message in lParam; from the keyboard, the version 3 events.
  void Add(HWND window, UINT message, int picture, int dpi);
  // Explorer restarted: without this the icon would be gone for good.
  void AddAgain();
  // Another picture; the one shown stays when it cannot be loaded.
  void Show(int picture);
  // Another scale: the same picture at its new small-icon size.
  void Rescale(int dpi);
  void Remove();
  // The icon's place on the screen, when the shell tells it.
  std::optional<RECT> Place() const;
  // The notification area takes the keyboard's focus again.
  void GiveFocusBack();
  bool Added() const { return record_.cbSize != 0; }

 private:
  NOTIFYICONDATAW record_{};
  UniqueIcon picture_;
  int shown_ = 0;
  int dpi_ = 96;  // the scale the picture was loaded for
};
