#pragma once

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "SettingsNames.h"

// One row of the configuration window as the show-path window shows it.
struct ShowPathRow {
  std::string name;
  std::string path;
  bool isDefault = false;
  bool available = false;
};
using ShowPathRows = std::array<ShowPathRow, settings::kFavourites>;

// Shows the rows' paths modally over the configuration window; gives back the
// rows (0 to 7, in the order removed) whose paths the user removed.
std::vector<int> ShowPathWindow(HWND owner, const ShowPathRows& rows);
