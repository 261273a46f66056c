#pragma once

#include <string_view>

// The tags that end the lines of Instal.log the uninstaller reads: written by
// the installer, read by the uninstaller's plan.

// The line that names the entry in the list of installed programs.
inline constexpr std::string_view kUninstallKeyTag = "<UninstallKey";
