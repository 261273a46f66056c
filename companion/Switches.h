#pragma once

#include <string>
#include <string_view>

// The companion's switches, read from the argument text (CommandLine.h).
// Everything here is plain text in, decision out, so the switch table can be
// tested without a window.

enum class Request { MakeIni, Configuration, ChangeBrowser, Readme, StartupShortcut, About };

// The switch table, first match wins.
Request ClassifyArgument(std::string_view argumentText);

// The read-me path: the argument text from its ninth character on.
std::string ReadmePathFrom(std::string_view argumentText);

enum class StartupVerb { None, Start, EndIt };

struct StartupRequest {
  StartupVerb verb = StartupVerb::None;
  std::string target;    // exactly as received
  std::string linkName;  // without ".lnk"
};

// "Start" or "EndIt" (exact case) and the tray program's path. A link name
// that could leave the Startup folder makes the request do nothing.
StartupRequest ParseStartupRequest(std::string_view argumentText);

// The last name of a folder path: behind its last backslash, or all of it.
std::string LastFolderName(std::string_view folder);
