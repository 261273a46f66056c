#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules of the folder list and of the drive list beside it; no platform
// calls here.

// A path as the folder list keeps its current folder: the drive letter upper
// case, single backslashes, "." and ".." resolved, no trailing backslash
// except at a drive root ("C:\"). A bare "C:" is the root. Empty when the path
// does not start at a drive ("C:x" hangs off the drive's own current folder,
// which the list does not follow); forward slashes are name characters.
std::string CurrentFolderForm(std::string_view path);

// One line of the folder list.
struct FolderListEntry {
  std::string name;   // the text shown: "c:\" for a drive root, else the folder's name
  std::string path;   // the folder the entry opens, in current-folder form
  int depth = 0;      // indent level; the drive root is 0
  bool open = false;  // on the chain to the current folder rather than one of its subfolders
};

// The open folders from the drive root down to the folder; none when the
// folder has no current-folder form.
std::vector<FolderListEntry> FolderChain(std::string_view folder);

// The whole list for a folder: its chain, then the subfolders sorted, one
// level deeper than the folder.
std::vector<FolderListEntry> FolderListEntries(std::string_view folder,
                                               std::vector<std::string> subfolders);

// Order of the subfolders: ASCII case ignored; names equal but for case by
// their bytes, so the order never depends on how the disk returned them.
void SortFolderNames(std::vector<std::string>& names);

// A drive list entry as "c: [System]", or "c:" without a label.
std::string DriveEntryText(char letter, std::string_view label);
