#include "FolderReads.h"

#include <windows.h>

#include <string_view>

#include "Handles.h"
#include "QuietDrives.h"
#include "Wide.h"

std::optional<std::vector<FoundFolder>> ListSubfolders(const std::string& folder) {
  const QuietDrives quiet;
  const std::string pattern = folder + (folder.back() == '\\' ? "*" : "\\*");
  WIN32_FIND_DATAW entry;
  const UniqueFind search(FindFirstFileExW(ListedPath(pattern).c_str(), FindExInfoBasic, &entry,
                                           FindExSearchLimitToDirectories, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
  std::vector<FoundFolder> found;
  if (!search) {
    // An empty drive root has no "." or ".." to find.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return std::nullopt;
    const DWORD attributes = GetFileAttributesW(ListedPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::nullopt;
    }
    return found;
  }
  do {
    const DWORD attributes = entry.dwFileAttributes;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") {
      found.push_back({Utf8(name), (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                       (attributes & FILE_ATTRIBUTE_SYSTEM) != 0});
    }
  } while (FindNextFileW(search.get(), &entry));
  return found;
}

std::optional<std::vector<std::string>> ReadSubfolders(const std::string& folder) {
  std::optional<std::vector<FoundFolder>> found = ListSubfolders(folder);
  if (!found) return std::nullopt;
  std::vector<std::string> names;
  names.reserve(found->size());
  for (FoundFolder& f : *found) names.push_back(std::move(f.name));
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
