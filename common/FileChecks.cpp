#include "FileChecks.h"

#include <windows.h>

#include "Handles.h"
#include "TextRules.h"
#include "Wide.h"

namespace {
// Whether a listing of the path yields a name; folders count only when asked for.
bool ListingYieldsName(const std::string& path, bool foldersCount) {
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileW(ListedPath(ListingPattern(path)).c_str(), &found));
  if (!search) return false;
  do {
    if (foldersCount || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  } while (FindNextFileW(search.get(), &found));
  return false;
}

bool HasPattern(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

// A plain path names one entry, whose attributes answer for it several times
// faster than a listing: the tray program asks on every mouse move over its
// icon.
bool IsPlain(const std::string& path) {
  return !path.empty() && !HasPattern(path) && ListingPattern(path) == path;
}

DWORD AttributesOf(const std::string& path) { return GetFileAttributesW(ListedPath(path).c_str()); }
}  // namespace

bool IsFolder(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool ListingFindsEntry(const std::string& path) { return ListingYieldsName(path, true); }

bool FileExists(const std::string& path) {
  return IsPlain(path) ? IsFile(path) : ListingYieldsName(path, false);
}

bool FileOrFolderExists(const std::string& path) {
  const std::string trimmed = TrimBlanks(path);
  // Also because under Wine a listing that waits on a share holds a lock that
  // every other thread's look-up of an unknown name then waits for.
  if (IsPlain(trimmed)) return AttributesOf(trimmed) != INVALID_FILE_ATTRIBUTES;
  // A pattern names no folder, whatever its listing finds.
  return !trimmed.empty() && !HasPattern(trimmed) && ListingFindsEntry(trimmed);
}
