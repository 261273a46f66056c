#pragma once

#include <windows.h>

#include <utility>

// One small owner for every kind of handle: closes it exactly once.
// Traits give the handle type, its empty value and how to close it.
template <typename Traits>
class Unique {
 public:
  using Handle = typename Traits::Handle;

  Unique() = default;
  explicit Unique(Handle handle) : handle_(handle) {}
  Unique(Unique&& other) noexcept : handle_(std::exchange(other.handle_, Traits::None())) {}
  Unique& operator=(Unique&& other) noexcept {
    reset(std::exchange(other.handle_, Traits::None()));
    return *this;
  }
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  ~Unique() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::None(); }
  // The handle is the caller's to close from now on (a menu inserted into
  // another belongs to that one).
  Handle release() { return std::exchange(handle_, Traits::None()); }
  void reset(Handle handle = Traits::None()) {
    if (handle_ != Traits::None()) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::None();
};

template <typename H, BOOL(WINAPI* CloseFunction)(H)>
struct NullTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static void Close(Handle handle) { CloseFunction(handle); }
};

template <typename H>
struct GdiTraits {
  using Handle = H;
  static Handle None() { return nullptr; }
  static void Close(Handle object) { DeleteObject(object); }
};

struct KeyTraits {
  using Handle = HKEY;
  static Handle None() { return nullptr; }
  static void Close(Handle key) { RegCloseKey(key); }
};

struct FileTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle file) { CloseHandle(file); }
};

// Process and thread handles: empty is null, unlike files.
struct KernelTraits {
  using Handle = HANDLE;
  static Handle None() { return nullptr; }
  static void Close(Handle handle) { CloseHandle(handle); }
};

struct FindTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static void Close(Handle search) { FindClose(search); }
};

using UniqueKey = Unique<KeyTraits>;
using UniqueFile = Unique<FileTraits>;
using UniqueHandle = Unique<KernelTraits>;
using UniqueFind = Unique<FindTraits>;
using UniqueFont = Unique<GdiTraits<HFONT>>;
using UniqueBrush = Unique<GdiTraits<HBRUSH>>;
using UniqueBitmap = Unique<GdiTraits<HBITMAP>>;
using UniqueLibrary = Unique<NullTraits<HMODULE, FreeLibrary>>;
using UniqueIcon = Unique<NullTraits<HICON, DestroyIcon>>;  // only icons this program made
using UniqueMenu = Unique<NullTraits<HMENU, DestroyMenu>>;
using UniqueWindow = Unique<NullTraits<HWND, DestroyWindow>>;

// A window's device context for a scope (the screen's for no window).
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { ReleaseDC(window_, dc_); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A GDI object selected into a device context for a scope; the one it
// replaced goes back, so a borrowed context is returned as it came.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
  ~Selected() {
    if (old_ != nullptr) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};
