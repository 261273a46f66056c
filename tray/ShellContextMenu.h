#pragma once

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "Com.h"
#include "ContextMenuRules.h"
#include "Handles.h"

// COM on the window's thread, apartment-threaded (OLE's), entered when first needed:
// ole32 is loaded only then, so an idle program goes without it. Left when
// this goes.
class LateApartment {
 public:
  LateApartment() = default;
  ~LateApartment();
  LateApartment(const LateApartment&) = delete;
  LateApartment& operator=(const LateApartment&) = delete;
  // True once the thread is in an apartment the shell's objects can use.
  bool Enter();

 private:
  UniqueLibrary ole32_;
  bool tried_ = false;
  bool usable_ = false;
  bool entered_ = false;  // to be left
};

// The shell's own context menu for an item, shown over the tray's open menu,
// and the verb chosen in it, carried out once every menu has closed.
class ShellContextMenus {
 public:
  ShellContextMenus() = default;
  ShellContextMenus(const ShellContextMenus&) = delete;
  ShellContextMenus& operator=(const ShellContextMenus&) = delete;

  // Shows the shell's menu for the item at `at` until it closes; true when a
  // verb was chosen, which is kept for CarryOut. Extended adds the verbs
  // shown with Shift held.
  bool Show(HWND window, const ContextItem& item, POINT at, bool extended);
  // The one disabled entry "(does not answer)", for an item whose folder does not.
  static void ShowDoesNotAnswer(HWND window, POINT at);

  // While a shell's menu is up, the messages of its submenus go to it (Send
  // To and Open With fill this way); the answer when it took one.
  std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The kept verb, carried out with the item's folder as the working folder,
  // and forgotten.
  void CarryOut(HWND window);
  void Forget() { chosen_.reset(); }

 private:
  struct Verb {
    ComRef<IContextMenu> menu;
    unsigned offset = 0;
    std::string folder;
  };

  LateApartment com_;
  // Only while its menu is up.
  IContextMenu2* shown2_ = nullptr;
  IContextMenu3* shown3_ = nullptr;
  std::optional<Verb> chosen_;
};
