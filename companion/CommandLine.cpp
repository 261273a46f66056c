/*
 * Takes the command line apart in stages. ArgumentTextFrom drops the program name,
 * ClassifyArgument picks the request from what is left, and the same whole text then goes to
 * ReadmePathFrom or ParseStartupRequest, which cut off their own word by its fixed length. No
 * state is kept between the calls.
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
  // The token includes both quotes; without a closing one it is the whole line, which leaves no
  // argument text.
  if (!commandLine.empty() && commandLine.front() == '"') {
    const auto close = commandLine.find('"', 1);
    return close == std::string_view::npos ? commandLine.size() : close + 1;
  }
  std::string_view withoutExe = ownPath;
  if (ownPath.size() > 4 && LowerCase(ownPath.substr(ownPath.size() - 4)) == ".exe") {
    withoutExe = ownPath.substr(0, ownPath.size() - 4);
  }
  // With own path "C:\My Tools\Caddel.exe", the line "C:\My Tools\Caddel /makeini" fails the first
  // form and matches the second, 18 characters. The blank or line end required behind a match
  // keeps "Caddel2" from passing as "Caddel".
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
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return std::string(rest);
}

Request ClassifyArgument(std::string_view argumentText) {
  const std::string lower = LowerCase(argumentText);
  if (lower == "/makeini") return Request::MakeIni;
  if (lower == "/configuration") return Request::Configuration;
  if (lower == "/changebrowser") return Request::ChangeBrowser;
  // Only the first seven characters count, as a path may follow. This must stand before the colon
  // test, because that path can hold a drive's colon.
  if (lower.compare(0, 7, "/readme") == 0) return Request::Readme;
  if (argumentText.find(':') != std::string_view::npos) return Request::StartupShortcut;
  return Request::About;
}

std::string ReadmePathFrom(std::string_view argumentText) {
  return argumentText.size() > 8 ? std::string(argumentText.substr(8)) : std::string();
}

std::string StartupLinkName(std::string_view target) {
  std::string name;
  for (char c : target) {
    if (c == ':') continue;
    // "C:\Tools\V.exe" becomes "C-Tools-V.exe"; Start and EndIt derive the same name from the same
    // path, so the second finds the link of the first.
    name += c == '\\' ? '-' : c;
  }
  return name;
}

StartupRequest ParseStartupRequest(std::string_view argumentText) {
  StartupRequest request;
  const std::string_view verb = argumentText.substr(0, 5);
  if (verb == "Start") {
    request.verb = StartupVerb::Start;
  } else if (verb == "EndIt") {
    request.verb = StartupVerb::EndIt;
  } else {
    return request;
  }
  // Safe from a range error, since a matched verb proves at least five characters.
  request.target = std::string(argumentText.substr(5));
  request.linkName = StartupLinkName(request.target);
  // "/" and ".." survive the name rule and would lead out of the Startup folder.
  if (request.linkName.find('/') != std::string::npos ||
      request.linkName.find("..") != std::string::npos) {
    request.verb = StartupVerb::None;
  }
  return request;
}

std::string LastFolderName(std::string_view folder) {
  const auto slash = folder.rfind('\\');
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}
