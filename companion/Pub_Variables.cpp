#include "Pub_Variables.h"

#include "Controls.h"
#include "DefaultSettings.h"
#include "FileChecks.h"
#include "FileNames.h"
#include "FileText.h"
#include "ProgramFolder.h"

void ShowRowAvailable(const PubVariables& shared, int row, bool available) {
  SetEnabled(shared.optDefault[row], available);
  InvalidateRect(shared.txtFriendlyName[row], nullptr, TRUE);
}

void UpdateRowStates(const PubVariables& shared) {
  for (int i = 0; i < settings::kFavourites; ++i) {
    ShowRowAvailable(shared, i, FolderExists(shared.FolderPaths[i]));
  }
}

unsigned long WriteDefaultSettings() {
  return WriteWholeFile(SideFile(files::kSettings), DefaultSettingsText());
}
