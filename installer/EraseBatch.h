#pragma once

#include <string>
#include <string_view>

// The batch file that removes a program's own file once it has ended.

inline constexpr std::string_view kEraseBatchName = "~eraseme.bat";

// How often the batch tries to delete the program before it gives up; it
// waits about a second between tries.
inline constexpr int kEraseTries = 20;

// The batch's full path: the temporary folder, a backslash and its name.
std::string EraseBatchPath(std::string_view tempFolder,
                           std::string_view batchName = kEraseBatchName);

// The batch text, each line with its line end and one more line end at the
// close: deletes the program file, then removes the given folder when it
// is left empty (none by default), then deletes the batch itself. Paths are
// quoted, and a percent sign in them is doubled so that the command
// interpreter reads it as itself.
std::string EraseBatchText(std::string_view programFile, std::string_view batchPath,
                           std::string_view emptiedFolder = {});
