#pragma once

#include <windows.h>

// The right button and the context-menu keys inside an open menu, as a
// message filter for menus (WH_MSGFILTER, MSGF_MENU) on the window's thread
// sees them: Wine's menu loop sends no WM_MENURBUTTONUP, and both systems
// give the filter every message the loop takes. For as long as it lives.
class MenuRightClick {
 public:
  class Target {
   public:
    // A right-button release over an entry; true when it asks for a context
    // menu, and the menu's loop then never sees the release.
    virtual bool RightReleased(HMENU menu, int position, POINT at) = 0;
    // The Applications key, or Shift+F10, on the selected entry; true when taken.
    virtual bool ContextKey() = 0;

   protected:
    ~Target() = default;
  };

  explicit MenuRightClick(Target& target);
  ~MenuRightClick();
  MenuRightClick(const MenuRightClick&) = delete;
  MenuRightClick& operator=(const MenuRightClick&) = delete;

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
  bool Take(const MSG& message);

  Target& target_;
  HHOOK hook_;
};
