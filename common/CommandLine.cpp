/*
 * Cuts the program's own name off a raw command line and turns a path into a flat file name; both
 * are plain text work without shared state.
 */
#include "CommandLine.h"

#include "TextRules.h"

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return !prefix.empty() && text.size() >= prefix.size() &&
         LowerCase(text.substr(0, prefix.size())) == LowerCase(prefix);
}

// Length of the program-name token at the start of the command line.
std::size_t ProgramTokenLength(std::string_view commandLine, std::string_view ownPath) {
  if (!commandLine.empty() && commandLine.front() == '"') {
    const auto close = commandLine.find('"', 1);
    return close == std::string_view::npos ? commandLine.size() : close + 1;
  }
  std::string_view withoutExe = ownPath;
  if (ownPath.size() > 4 && LowerCase(ownPath.substr(ownPath.size() - 4)) == ".exe") {
    withoutExe = ownPath.substr(0, ownPath.size() - 4);
  }
  // With ownPath C:\My Tools\a.exe, the line "C:\My Tools\a x" matches the form without .exe: 13
  // characters, so x remains as the argument. The blank or line end required after the match keeps
  // C:\app from matching C:\apple.
  for (std::string_view own : {ownPath, withoutExe}) {
    if (StartsWithNoCase(commandLine, own) &&
        (commandLine.size() == own.size() || commandLine[own.size()] == ' ')) {
      return own.size();
    }
  }
  const auto blank = commandLine.find(' ');
  return blank == std::string_view::npos ? commandLine.size() : blank;
}
}  // namespace

std::string ArgumentTextFrom(std::string_view commandLine, std::string_view ownPath) {
  std::string_view rest = commandLine.substr(ProgramTokenLength(commandLine, ownPath));
  // Only one blank goes; further ones stay part of the arguments.
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return std::string(rest);
}

std::string StartupLinkName(std::string_view target) {
  std::string name;
  for (char c : target) {
    if (c == ':') continue;
    name += c == '\\' ? '-' : c;
  }
  return name;
}
