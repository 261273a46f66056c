#include "Pub_Variables.h"

#include <windows.h>

#include "DefaultSettings.h"
#include "FatalError.h"
#include "FileNames.h"
#include "FileText.h"
#include "ProgramFolder.h"

void WriteDefaultSettings() {
  const unsigned long error = WriteWholeFile(SideFile(files::kSettings), DefaultSettingsText());
  if (error != 0) EndWithSystemError(error);
}
