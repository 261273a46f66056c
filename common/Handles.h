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
using UniqueLibrary = Unique<NullTraits<HMODULE, FreeLibrary>>;
using UniqueIcon = Unique<NullTraits<HICON, DestroyIcon>>;  // only icons this program made
using UniqueMenu = Unique<NullTraits<HMENU, DestroyMenu>>;
using UniqueWindow = Unique<NullTraits<HWND, DestroyWindow>>;
