#pragma once

#include <windows.h>

#include "TrayIcon.h"
#include "TrayMenu.h"

// Where the next menu was asked from, which says where it pops up and where
// the focus goes when it is dismissed without a choice.
class MenuOrigin {
 public:
  enum From {
    Mouse,     // a click on the icon: at the pointer, as ever
    IconKeys,  // the focused icon's keys: at the icon, back to the notification area
    MenuKey,   // the menu key: at the icon, back to the window that was in front
    Request,   // "Vantrel.exe /Menu": at the pointer, back to the window in front
  };

  void Set(From from);
  MenuPlace Place(const TrayIcon& icon) const;
  void Dismissed(TrayIcon& icon) const;

 private:
  From from_ = Mouse;
  HWND front_ = nullptr;  // in front when the menu was asked for
};
