#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads that may wait on a drive or a share: the background service runs
// them away from the windows.

struct FoundEntry {
  std::string name;
  bool folder = false;
  bool hidden = false;
  bool system = false;
};

// Every subfolder, and with files every file too, hidden ones included, from
// one listing; nothing when the folder cannot be listed.
std::optional<std::vector<FoundEntry>> ListEntries(const std::string& folder, bool files);

// A file as a folder's listing shows it.
struct ListedFile {
  std::string name;
  bool extensionHidden = false;  // Explorer shows it without its extension
};

// What a folder's listing gives: its subfolders' names, and its files when
// they were asked for.
struct FolderContents {
  std::vector<std::string> folders;
  std::vector<ListedFile> files;
};

// The listing as it comes, every name whole.
std::optional<FolderContents> ReadContents(const std::string& folder, bool files);

// A drive's label; empty when it has none or cannot tell. Only fixed, CD and
// RAM drives are asked: a removable or network drive without medium can stall
// for seconds.
std::string VolumeLabel(char letter);
