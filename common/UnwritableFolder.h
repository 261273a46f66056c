#pragma once

#include <string>
#include <string_view>

// What the programs tell a user whose program folder cannot be written; no
// platform calls here.

// Where the program folder can go instead: the user's own programs folder,
// given the value of LOCALAPPDATA. Without one the variable is named as the
// user would type it in Explorer's address bar.
std::string SuggestedProgramFolder(std::string_view localAppData);

// The folder that cannot be written, the system's reason, why it matters and
// what to do: move the folder to the suggested one and run the named program
// again. Lines end in CR LF; no line end follows the last line.
std::string UnwritableFolderText(std::string_view folder, std::string_view reason,
                                 std::string_view suggested, std::string_view program);
