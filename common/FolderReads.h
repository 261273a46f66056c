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
  bool readOnly = false;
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
  // By folder: read-only or system, as Explorer marks a folder that may
  // carry an icon of its own (desktop.ini).
  std::vector<bool> ownIcons;
};

// A question for the shell's small icon of a path.
struct IconAsk {
  enum How {
    ByAttributes,  // a plain folder, a file by its type: the disk is not touched
    ByFile,        // a program, a shortcut, an icon file, a drive, a folder of its own
    ByName,        // a system folder's "::{CLSID}"
  } how = ByAttributes;
  std::string path;
  bool folder = false;
};

// The listing as it comes, every name whole.
std::optional<FolderContents> ReadContents(const std::string& folder, bool files);

// A drive's label; empty when it has none or cannot tell. Only fixed, CD and
// RAM drives are asked: a removable or network drive without medium can stall
// for seconds.
std::string VolumeLabel(char letter);
