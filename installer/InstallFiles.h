#pragma once

#include "InstallLog.h"
#include "ShortcutScript.h"

// The script and the log in the program folder.

// Welcome.lst read whole; a script that cannot be read or is corrupted is
// reported and the program leaves through Finish.
ShortcutScript ReadShortcutScriptFile();

// Appends what was made to Instal.log and stamps it. A log that cannot be
// written or stamped is reported and ends the program at once.
void WriteInstallLog(const InstalledShortcuts& made);
