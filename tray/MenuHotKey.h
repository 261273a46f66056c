#pragma once

#include <windows.h>

#include <string>

// The key the user chose to pop up the menu ("MenuKey" of "Options"), held
// for the window while the program runs. A value that names no key, or a key
// another program holds, is said once in a message and left without a key.
class MenuHotKey {
 public:
  MenuHotKey() = default;
  MenuHotKey(const MenuHotKey&) = delete;
  MenuHotKey& operator=(const MenuHotKey&) = delete;
  ~MenuHotKey() { Release(); }

  // The window hears the key as WM_HOTKEY. The same value again keeps the
  // key held, or tries again for a key another program held; a value
  // already said is not said again.
  void Use(HWND window, const std::string& value);

 private:
  void Release();

  HWND window_ = nullptr;
  bool held_ = false;
  std::string value_;  // the value last used, trimmed
};
