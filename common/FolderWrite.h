#pragma once

#include <optional>
#include <string>
#include <string_view>

// 0 when a new file could be made in the folder and deleted again, else the
// system's error code. Attributes and rights are not read: only trying tells
// what this user may do there.
unsigned long FolderWriteError(const std::string& folder);

// Nothing when the program folder can be written; else what to tell the user,
// naming the program to run again once the folder has moved.
std::optional<std::string> FolderWriteProblem(const std::string& folder, std::string_view program);
