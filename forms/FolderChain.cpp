/*
 * Works out the folder list's contents from text alone. A path is first brought to current-folder
 * form, then cut into one entry per open folder, and the sorted subfolders go after the last of
 * them. A path without that form yields an empty string, which the later steps turn into an empty
 * list.
 */
#include "FolderChain.h"

#include <algorithm>

namespace {
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The folder names below the drive root, as Windows resolves them.
std::vector<std::string_view> FolderNames(std::string_view rest) {
  // The names are views into rest, so the text behind it must outlive them.
  std::vector<std::string_view> names;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\\');
    const std::string_view name = rest.substr(0, end);
    // At the root there is nothing to remove and ".." is dropped: "C:\..\a" becomes "C:\a". Empty
    // names from doubled or trailing backslashes vanish too.
    if (name == "..") {
      if (!names.empty()) names.pop_back();
    } else if (!name.empty() && name != ".") {
      names.push_back(name);
    }
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return names;
}

// A root already ends in its backslash.
std::string Below(std::string_view folder, std::string_view name) {
  // The folder must not be empty, as its last character is read.
  std::string path(folder);
  if (path.back() != '\\') path += '\\';
  path += name;
  return path;
}
}  // namespace

std::string CurrentFolderForm(std::string_view path) {
  if (path.size() < 2 || !IsLetter(path[0]) || path[1] != ':') return {};
  if (path.size() > 2 && path[2] != '\\') return {};
  std::string form{Upper(path[0]), ':', '\\'};
  for (const std::string_view name : FolderNames(path.substr(2))) form = Below(form, name);
  return form;
}

std::vector<FolderListEntry> FolderChain(std::string_view folder) {
  const std::string current = CurrentFolderForm(folder);
  if (current.empty()) return {};
  std::vector<FolderListEntry> chain{
      {{Lower(current[0]), ':', '\\'}, current.substr(0, 3), 0, true}};
  for (const std::string_view name : FolderNames(std::string_view(current).substr(3))) {
    // The new entry is built in full before the vector can grow, so this reference is still valid
    // when read. "C:\a\b" gives "c:\" at depth 0, "a" at 1 and "b" at 2.
    const FolderListEntry& parent = chain.back();
    chain.push_back({std::string(name), Below(parent.path, name), parent.depth + 1, true});
  }
  return chain;
}

std::vector<FolderListEntry> FolderListEntries(std::string_view folder,
                                               std::vector<std::string> subfolders) {
  std::vector<FolderListEntry> entries = FolderChain(folder);
  if (entries.empty()) return entries;
  SortFolderNames(subfolders);
  // Taken before the loop, because back() is a subfolder once the first is added.
  const std::string current = entries.back().path;
  const int depth = entries.back().depth + 1;
  entries.reserve(entries.size() + subfolders.size());
  for (std::string& name : subfolders) {
    // The path must be built before the name is moved away.
    std::string path = Below(current, name);
    entries.push_back({std::move(name), std::move(path), depth, false});
  }
  return entries;
}

void SortFolderNames(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
      const auto x = static_cast<unsigned char>(Lower(a[i]));
      const auto y = static_cast<unsigned char>(Lower(b[i]));
      if (x != y) return x < y;
    }
    // One name begins the other here, so the shorter comes first; at equal length the bytes
    // decide, "Ab" before "ab".
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
  });
}

std::string DriveEntryText(char letter, std::string_view label) {
  std::string text{Lower(letter), ':'};
  if (!label.empty()) text.append(" [").append(label).append("]");
  return text;
}
