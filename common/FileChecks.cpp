#include "FileChecks.h"

#include <windows.h>

#include "TextRules.h"

namespace {
bool ListingYieldsName(const std::string& pattern) {
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return found.cFileName[0] != '\0';
}

// A listing of "X:\" or "X:\dir\" fails outright; list what is in it instead.
std::string ListingPattern(const std::string& path) {
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) return path + "*";
  return path;
}
}  // namespace

bool FileExists(const std::string& path) { return ListingYieldsName(ListingPattern(path)); }

bool FolderExists(const std::string& path) {
  const std::string trimmed = TrimBlanks(path);
  if (trimmed.empty()) return false;
  return ListingYieldsName(ListingPattern(trimmed));
}
