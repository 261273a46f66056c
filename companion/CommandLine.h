#pragma once

#include <string>
#include <string_view>

// The companion's command-line rules. Everything here is plain text in,
// decision out, so the switch table can be tested without a window.

// Everything behind the program's own file name and the one blank after it.
// The tray program does not quote the companion's path, which may hold
// blanks, so the own path is recognised whole before falling back to the
// first blank.
std::string ArgumentTextFrom(std::string_view commandLine, std::string_view ownPath);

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

// Every ":" deleted, then every "\" turned into "-".
std::string StartupLinkName(std::string_view target);

// The last name of a folder path: behind its last backslash, or all of it.
std::string LastFolderName(std::string_view folder);
