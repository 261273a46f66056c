#pragma once

#include <optional>

#include "InstallLog.h"
#include "ShortcutScript.h"

// The script and the log in the program folder.

// Welcome.lst read whole; a script that cannot be read or is corrupted is
// reported, and then the program leaves through Finish.
std::optional<ShortcutScript> ReadShortcutScriptFile();

// Appends what was made to Instal.log and stamps it. False when the log
// could not be written or stamped.
bool WriteInstallLog(const InstalledShortcuts& made);

// Reports a log that could not be written or stamped; the program then ends
// at once.
void ReportLogFailure();
