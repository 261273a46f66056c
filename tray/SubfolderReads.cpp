#include "SubfolderReads.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <set>

#include "FolderReads.h"
#include "Handles.h"
#include "SubfolderListing.h"
#include "TextRules.h"
#include "Wide.h"

namespace {
using LogicalCompare = int(WINAPI*)(const wchar_t*, const wchar_t*);

// The shell's own comparison. Found in kernelbase where the system has it
// there, so that a program that never lists a folder loads no shlwapi,
// which under Wine costs idle memory; loaded once and kept otherwise.
LogicalCompare ShellCompare() {
  static const LogicalCompare compare = [] {
    FARPROC found = nullptr;
    if (const HMODULE kernelBase = GetModuleHandleW(L"kernelbase.dll")) {
      found = GetProcAddress(kernelBase, "StrCmpLogicalW");
    }
    if (!found) {
      if (const HMODULE shlwapi = LoadLibraryW(L"shlwapi.dll")) {
        found = GetProcAddress(shlwapi, "StrCmpLogicalW");
      }
    }
    return reinterpret_cast<LogicalCompare>(reinterpret_cast<void*>(found));
  }();
  return compare;
}

std::optional<DWORD> AdvancedValue(const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER,
                   L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", name,
                   RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return value;
}

// A type the system knows: its extension is registered.
bool KnownType(const std::string& name) {
  const std::string_view extension = FileExtension(name);
  if (extension.empty()) return false;
  HKEY opened = nullptr;
  const bool known =
      RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(extension).c_str(), 0, KEY_READ, &opened) == 0;
  const UniqueKey key(opened);
  return known;
}

// Read at each listing: the user may change Explorer's view at any time.
ExplorerView CurrentExplorerView() {
  return {AdvancedValue(L"Hidden") == 1u, AdvancedValue(L"ShowSuperHidden") == 1u};
}
}  // namespace

void SortLogically(std::vector<std::string>& names) {
  std::vector<std::pair<std::wstring, std::string>> keyed;
  keyed.reserve(names.size());
  for (std::string& name : names) keyed.emplace_back(Wide(name), std::move(name));
  // Every system has it; a library that cannot be loaded leaves the listing's order.
  if (const LogicalCompare compare = ShellCompare()) {
    std::stable_sort(keyed.begin(), keyed.end(), [compare](const auto& a, const auto& b) {
      return compare(a.first.c_str(), b.first.c_str()) < 0;
    });
  }
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = std::move(keyed[i].second);
}

std::optional<FolderContents> ShownContents(const std::string& folder, bool files) {
  const std::optional<std::vector<FoundEntry>> found = ListEntries(folder, files);
  if (!found) return std::nullopt;
  const ExplorerView view = CurrentExplorerView();
  const std::optional<DWORD> hideExtensions = AdvancedValue(L"HideFileExt");
  FolderContents contents;
  std::vector<std::string> fileNames;
  std::set<std::string> ownIcons;
  for (const FoundEntry& f : *found) {
    if (!ExplorerLists(view, f.hidden, f.system)) continue;
    (f.folder ? contents.folders : fileNames).push_back(f.name);
    if (f.folder && (f.readOnly || f.system)) ownIcons.insert(f.name);
  }
  SortLogically(contents.folders);
  SortLogically(fileNames);
  for (const std::string& name : contents.folders) {
    contents.ownIcons.push_back(ownIcons.count(name) != 0);
  }
  // A folder holds few types: each is looked up once.
  std::map<std::string, bool> known;
  for (std::string& name : fileNames) {
    const std::string extension = LowerCase(FileExtension(name));
    const auto type = known.try_emplace(extension, false);
    if (type.second) type.first->second = KnownType(name);
    const bool hidden = ExtensionHidden(hideExtensions, type.first->second);
    contents.files.push_back({std::move(name), hidden});
  }
  return contents;
}
