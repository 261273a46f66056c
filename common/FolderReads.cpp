#include "FolderReads.h"

#include <windows.h>

#include <string_view>

#include "Handles.h"
#include "QuietDrives.h"
#include "Wide.h"

std::optional<std::vector<std::string>> ReadSubfolders(const std::string& folder) {
  const QuietDrives quiet;
  const std::string pattern = folder + (folder.back() == '\\' ? "*" : "\\*");
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileExW(LongPath(pattern).c_str(), FindExInfoBasic, &found,
                                           FindExSearchLimitToDirectories, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
  std::vector<std::string> names;
  if (!search) {
    // An empty drive root has no "." or ".." to find.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return std::nullopt;
    const DWORD attributes = GetFileAttributesW(LongPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::nullopt;
    }
    return names;
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8(name));
  } while (FindNextFileW(search.get(), &found));
  return names;
}

std::string VolumeLabel(char letter) {
  const QuietDrives quiet;  // a CD drive without a disc answers with an error
  const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
  const UINT type = GetDriveTypeW(root);
  if (type != DRIVE_FIXED && type != DRIVE_CDROM && type != DRIVE_RAMDISK) return {};
  wchar_t label[MAX_PATH + 1] = {};
  if (!GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0)) {
    return {};
  }
  return Utf8(label);
}
