#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "ConfigRules.h"

// The configuration window's rows, kept by that window alone: the windows it
// opens are given copies and answer with their results.
struct PubVariables {
  // The folder of each row, in the form Set Path stores; empty for none.
  RowTexts FolderPaths;
  // Something the user changed is to be saved by Done. Never goes back.
  bool ConfigChanged = false;
  // The configuration window's rows. A row is available while its default
  // option is enabled; its name box takes its colour from that.
  std::array<HWND, settings::kFavourites> optDefault{};
  std::array<HWND, settings::kFavourites> txtFriendlyName{};
};

// Shows a row of the configuration window as available or not.
void ShowRowAvailable(const PubVariables& shared, int row, bool available);

// Every row's availability tested again from its folder; selection, names
// and paths stay as they are. The test may ask away from the window and
// answer false until the answer comes.
void UpdateRowStates(const PubVariables& shared,
                     const std::function<bool(const std::string&)>& available);

// Replaces the settings file in the program folder with the default text.
// Returns 0, or the system error code.
unsigned long WriteDefaultSettings();
