#pragma once

#include <optional>
#include <string>
#include <vector>

// A folder's subfolders as its submenu lists them: those Explorer shows, in
// Explorer's order. Run by the background service, away from the window.
std::optional<std::vector<std::string>> ShownSubfolders(const std::string& folder);

// Explorer's order of names: digits by their value, case ignored.
void SortLogically(std::vector<std::string>& names);
