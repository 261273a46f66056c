#pragma once

#include <string>
#include <string_view>

// What the programs read from a command line and make of what they pass on
// one; plain text, no platform calls.

// Everything behind the program's own file name and the one blank after it.
// The tray program does not quote the companion's path, which may hold
// blanks, so the own path is recognised whole before falling back to the
// first blank.
std::string ArgumentTextFrom(std::string_view commandLine, std::string_view ownPath);

// The name (without ".lnk") of the Startup shortcut for the tray program
// path a "Start" request carries: every ":" deleted, then every "\" turned
// into "-". The uninstaller finds the shortcut by the same name.
std::string StartupLinkName(std::string_view target);
