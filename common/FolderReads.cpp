/*
 * Lists folders through one Win32 search and reads drive labels, with QuietDrives alive for the
 * length of each read. ReadContents takes the entries of ListEntries and sorts them into folders
 * and files, dropping the hidden, system and read-only marks. A folder that cannot be listed gives
 * nothing, while an empty one gives an empty list.
 */
#include "FolderReads.h"

#include <windows.h>

#include <string_view>

#include "Handles.h"
#include "QuietDrives.h"
#include "Wide.h"

std::optional<std::vector<FoundEntry>> ListEntries(const std::string& folder, bool files) {
  const QuietDrives quiet;
  // A root already ends in its backslash: "C:\" becomes "C:\*", and "C:\Data" becomes "C:\Data\*".
  const bool root = !folder.empty() && folder.back() == '\\';
  const std::string pattern = folder + (root ? "*" : "\\*");
  WIN32_FIND_DATAW entry;
  const UniqueFind search(
      FindFirstFileExW(ListedPath(pattern).c_str(), FindExInfoBasic, &entry,
                       files ? FindExSearchNameMatch : FindExSearchLimitToDirectories, nullptr,
                       FIND_FIRST_EX_LARGE_FETCH));
  std::vector<FoundEntry> found;
  if (!search) {
    // An empty drive root has no "." or ".." to find.
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return std::nullopt;
    // The error alone does not prove that the folder is there, so its attributes must confirm a
    // directory before the empty list is returned.
    const DWORD attributes = GetFileAttributesW(ListedPath(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return std::nullopt;
    }
    return found;
  }
  do {
    const DWORD attributes = entry.dwFileAttributes;
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The limit to directories is only a hint that a file system may ignore, so files are dropped
    // here too. In this loop continue still runs FindNextFileW.
    if (!isFolder && !files) continue;
    const std::wstring_view name = entry.cFileName;
    if (name != L"." && name != L"..") {
      found.push_back({Utf8(name), isFolder, (attributes & FILE_ATTRIBUTE_HIDDEN) != 0,
                       (attributes & FILE_ATTRIBUTE_SYSTEM) != 0,
                       (attributes & FILE_ATTRIBUTE_READONLY) != 0});
    }
  } while (FindNextFileW(search.get(), &entry));
  return found;
}

std::optional<FolderContents> ReadContents(const std::string& folder, bool files) {
  std::optional<std::vector<FoundEntry>> found = ListEntries(folder, files);
  if (!found) return std::nullopt;
  // Order within each list is that of the listing; ownIcons stays empty.
  FolderContents contents;
  for (FoundEntry& f : *found) {
    if (f.folder) {
      contents.folders.push_back(std::move(f.name));
    } else {
      contents.files.push_back({std::move(f.name), false});
    }
  }
  return contents;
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
