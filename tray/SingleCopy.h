#pragma once

#include <string>
#include <string_view>

// One copy of the tray program runs per program folder.

// The name of the object that marks a running copy for this program folder:
// the same length for any folder, as object names may not exceed MAX_PATH
// characters. Folder names ignore case.
std::string InstanceName(std::string_view programFolder);

// What the start does with the result of creating the instance object.
enum class InstanceAction { Run, EndSilently, ReportFailure };
InstanceAction DecideInstance(bool created, unsigned long error);
