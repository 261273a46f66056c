/*
 * Refreshes the availability of the configuration rows and writes the default settings file.
 */
#include "Pub_Variables.h"

#include "Controls.h"
#include "DefaultSettings.h"
#include "FileNames.h"
#include "FileText.h"
#include "ProgramFolder.h"

void ShowRowAvailable(const PubVariables& shared, int row, bool available) {
  SetEnabled(shared.optDefault[row], available);
  // The box must be redrawn after the option changes, since its colour follows the option's
  // enabled state and would otherwise stay stale.
  InvalidateRect(shared.txtFriendlyName[row], nullptr, TRUE);
}

void UpdateRowStates(const PubVariables& shared,
                     const std::function<bool(const std::string&)>& available) {
  for (int i = 0; i < settings::kFavourites; ++i) {
    ShowRowAvailable(shared, i, available(shared.FolderPaths[i]));
  }
}

unsigned long WriteDefaultSettings() {
  return WriteWholeFile(SideFile(files::kSettings), DefaultSettingsText());
}
