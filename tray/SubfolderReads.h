#pragma once

#include <optional>
#include <string>
#include <vector>

#include "FolderReads.h"

// A folder's subfolders, and with files its files, as its submenu lists
// them: those Explorer shows, each group in Explorer's order, the files'
// extensions as Explorer shows them. Run by the background service, away
// from the window.
std::optional<FolderContents> ShownContents(const std::string& folder, bool files);

// Explorer's order of names: digits by their value, case ignored.
void SortLogically(std::vector<std::string>& names);
