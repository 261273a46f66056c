#include "TrayIcon.h"

#include <algorithm>
#include <iterator>

#include "Dpi.h"
#include "IconPictures.h"

namespace {
constexpr UINT kIconId = 1;
constexpr wchar_t kTip[] = L"Vantrel by Kelm";

// The picture at the small-icon size of the display scale, from the frame
// drawn for that size.
HICON LoadTrayPicture(int picture, int dpi) {
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture),
                                       IMAGE_ICON, MetricForDpi(SM_CXSMICON, dpi),
                                       MetricForDpi(SM_CYSMICON, dpi), LR_DEFAULTCOLOR));
}
}  // namespace

void TrayIcon::Add(HWND window, UINT message, int picture, int dpi) {
  dpi_ = dpi;
  // The smallest record that carries a version.
  record_.cbSize = NOTIFYICONDATAW_V2_SIZE;
  record_.hWnd = window;
  record_.uID = kIconId;
  record_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  record_.uCallbackMessage = message;
  // The tip, its NUL, then blanks to the end of the field.
  std::fill(std::begin(record_.szTip), std::end(record_.szTip), ' ');
  lstrcpynW(record_.szTip, kTip, static_cast<int>(std::size(record_.szTip)));
  shown_ = picture;
  picture_.reset(LoadTrayPicture(shown_, dpi_));
  if (!picture_) {
    shown_ = kFirstTrayPicture;
    picture_.reset(LoadTrayPicture(shown_, dpi_));
  }
  record_.hIcon = picture_.get();
  AddAgain();
}

// Version 3 keeps the mouse message in lParam and adds the keyboard's
// events; the version is asked for at every add.
void TrayIcon::AddAgain() {
  if (!Added()) return;
  Shell_NotifyIconW(NIM_ADD, &record_);
  record_.uVersion = NOTIFYICON_VERSION;
  Shell_NotifyIconW(NIM_SETVERSION, &record_);
}

void TrayIcon::Show(int picture) {
  UniqueIcon changed(LoadTrayPicture(picture, dpi_));
  if (!changed) return;
  record_.hIcon = changed.get();
  Shell_NotifyIconW(NIM_MODIFY, &record_);
  picture_ = std::move(changed);
  shown_ = picture;
}

void TrayIcon::Rescale(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  if (Added()) Show(shown_);
}

void TrayIcon::Remove() {
  if (Added()) Shell_NotifyIconW(NIM_DELETE, &record_);
}

std::optional<RECT> TrayIcon::Place() const {
  NOTIFYICONIDENTIFIER icon{};
  icon.cbSize = sizeof icon;
  icon.hWnd = record_.hWnd;
  icon.uID = record_.uID;
  RECT place{};
  if (!Added() || Shell_NotifyIconGetRect(&icon, &place) != S_OK) return std::nullopt;
  return place;
}

void TrayIcon::GiveFocusBack() {
  if (Added()) Shell_NotifyIconW(NIM_SETFOCUS, &record_);
}
