#include "FileChecks.h"

#include <windows.h>

#include "Handles.h"
#include "TextRules.h"
#include "Wide.h"

namespace {
// Whether a listing of the pattern yields a name; folders count only when asked for.
bool ListingYieldsName(const std::string& pattern, bool foldersCount) {
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileW(LongPath(pattern).c_str(), &found));
  if (!search) return false;
  do {
    if (foldersCount || !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  } while (FindNextFileW(search.get(), &found));
  return false;
}
}  // namespace

bool FileExists(const std::string& path) {
  // A plain name answers the same by its attributes, several times faster
  // than a listing; the tray program asks on every mouse move over its icon.
  const bool plainName = !path.empty() && path.find_first_of("*?") == std::string::npos &&
                         ListingPattern(path) == path;
  if (plainName) return IsFile(path);
  return ListingYieldsName(ListingPattern(path), false);
}

bool FolderExists(const std::string& path) {
  const std::string trimmed = TrimBlanks(path);
  // A pattern names no folder, whatever its listing finds.
  if (trimmed.empty() || trimmed.find_first_of("*?") != std::string::npos) return false;
  return ListingYieldsName(ListingPattern(trimmed), true);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
