#pragma once

#include <windows.h>

#include <objbase.h>

#include <string>
#include <utility>

// COM for one call on the caller's thread: joins the thread's apartment and
// leaves it again, whatever the caller had set up before.
class ComApartment {
 public:
  ComApartment() : result_(CoInitialize(nullptr)) {}
  // S_FALSE also counts a reference on the thread's apartment and must be balanced.
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // A caller already in the multithreaded apartment lends us its COM.
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

// Owns one interface pointer.
template <class Interface>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (pointer_) pointer_->Release();
  }
  ComRef(ComRef&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  void** Receive() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};
