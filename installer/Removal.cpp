#include "Removal.h"

#include <windows.h>

#include <optional>

#include "Handles.h"
#include "SystemError.h"
#include "UninstallEntry.h"
#include "UninstallTexts.h"
#include "Wide.h"

namespace {
constexpr int kDeleteTries = 30;
constexpr DWORD kDeletePauseMs = 100;
constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongSharePrefix[] = L"\\\\?\\UNC\\";

bool IsGone(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// A path's attributes; nothing when there is nothing by that name.
std::optional<DWORD> AttributesOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES && IsGone(GetLastError())) return std::nullopt;
  return attributes;
}

// The path as the system resolves it, every link on the way followed; nothing
// when it cannot be opened.
std::optional<std::string> FinalPath(const std::string& path) {
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) return std::nullopt;
  std::wstring text(MAX_PATH, L'\0');
  DWORD length = 0;
  for (;;) {
    length = GetFinalPathNameByHandleW(file.get(), text.data(), static_cast<DWORD>(text.size()),
                                       FILE_NAME_NORMALIZED);
    if (length == 0) return std::nullopt;
    if (length < text.size()) break;
    text.resize(length + 1);
  }
  text.resize(length);
  if (text.rfind(kLongSharePrefix, 0) == 0) {
    return "\\\\" + Utf8(text.substr(std::size(kLongSharePrefix) - 1));
  }
  if (text.rfind(kLongPrefix, 0) == 0) return Utf8(text.substr(std::size(kLongPrefix) - 1));
  return Utf8(text);
}

// A symbolic link or a junction. Some systems show a link to a file as the
// file it leads to: its resolved path then leaves its own folder.
bool LeadsElsewhere(const std::string& path, DWORD attributes) {
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return true;
  }
  const auto cut = path.find_last_of('\\');
  if (cut == std::string::npos || cut + 1 == path.size()) return false;
  // The folder resolved too, so a folder reached through a link of the
  // system's own (a mapped drive, a redirected Desktop) is no reason.
  const auto item = FinalPath(path);
  const auto folder = FinalPath(path.substr(0, cut == 2 ? cut + 1 : cut));
  if (!item || !folder) return false;
  const std::string separator = folder->back() == '\\' ? "" : "\\";
  return !SameFolder(*item, *folder + separator + path.substr(cut + 1));
}
}  // namespace

Found WhatIsAt(const std::string& path) {
  const std::optional<DWORD> attributes = AttributesOf(path);
  if (!attributes) return Found::Nothing;
  return LeadsElsewhere(path, *attributes) ? Found::LinkElsewhere : Found::Item;
}

void Removal::Leave(const std::string& item, std::string reason) {
  notRemoved.push_back({item, std::move(reason)});
}

void Removal::Note(const std::string& item, unsigned long error) {
  if (error != ERROR_SUCCESS && !IsGone(error)) Leave(item, SystemErrorText(error));
}

// The one gate between a checked item and the system: the system reads text
// up to its first NUL, so an item holding one would name less than was
// checked. Such an item is named as left.
bool Removal::Checked(const std::string& item) {
  const auto nul = item.find('\0');
  if (nul == std::string::npos) return true;
  Leave(item.substr(0, nul) + "^@", kControlCharacter);
  return false;
}

// True when the item is there to remove; a link to another place is named as left.
bool Removal::Reached(const std::string& path) {
  if (!Checked(path)) return false;
  const Found found = WhatIsAt(path);
  if (found == Found::LinkElsewhere) Leave(path, kLinkElsewhere);
  return found == Found::Item;
}

void Removal::Confirm(const std::string& path, unsigned long error) {
  if (error != ERROR_SUCCESS) return Note(path, error);
  if (AttributesOf(path)) Leave(path, kStillThere);
}

// A program that has just ended, or the companion still removing the
// Startup shortcut, may hold its file for a moment.
void Removal::RemoveFile(const std::string& path) {
  if (!Reached(path)) return;
  DWORD error = ERROR_SUCCESS;
  for (int tries = 0; tries < kDeleteTries; ++tries) {
    error = DeleteFileW(LongPath(path).c_str()) ? ERROR_SUCCESS : GetLastError();
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
    Sleep(kDeletePauseMs);
  }
  Confirm(path, error);
}

void Removal::RemoveStartMenu(const std::string& folder, const std::vector<std::string>& links) {
  if (!Reached(folder)) return;
  for (const std::string& link : links) RemoveFile(link);
  Confirm(folder, RemoveDirectoryW(LongPath(folder).c_str()) ? ERROR_SUCCESS : GetLastError());
}

void Removal::RemoveEntry(const std::string& key, const std::string& programFolder) {
  if (!Checked(key)) return;
  const std::string shown = "HKEY_CURRENT_USER\\" + key;
  switch (UninstallEntryState(key, programFolder)) {
    case EntryState::Gone:
      return;
    case EntryState::Other:
      return Leave(shown, kNotOwnEntry);
    case EntryState::Own:
      break;
  }
  const DWORD error = RemoveUninstallEntry(key);
  if (error != ERROR_SUCCESS) return Note(shown, error);
  if (UninstallEntryState(key, programFolder) != EntryState::Gone) Leave(shown, kStillThere);
}
