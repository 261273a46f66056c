/*
 * Sorts the argument text into a request by its wording, and cuts the details of a read-me or
 * shortcut request out of that text at fixed positions.
 */
#include "Switches.h"

#include "CommandLine.h"
#include "TextRules.h"

Request ClassifyArgument(std::string_view argumentText) {
  const std::string lower = LowerCase(argumentText);
  if (lower == "/makeini") return Request::MakeIni;
  if (lower == "/configuration") return Request::Configuration;
  if (lower == "/changebrowser") return Request::ChangeBrowser;
  // Tested before the colon: "/readme C:\a.txt" holds one too and would pass for a shortcut
  // request.
  if (lower.compare(0, 7, "/readme") == 0) return Request::Readme;
  if (argumentText.find(':') != std::string_view::npos) return Request::StartupShortcut;
  return Request::About;
}

std::string ReadmePathFrom(std::string_view argumentText) {
  // Skips "/readme" and one separator, whatever it is; with nothing behind them the path is empty.
  return argumentText.size() > 8 ? std::string(argumentText.substr(8)) : std::string();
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
  // Cannot throw: a matched verb proves at least five characters.
  request.target = std::string(argumentText.substr(5));
  request.linkName = StartupLinkName(request.target);
  // "/" and ".." survive the name rule and would lead out of the Startup folder.
  if (request.linkName.find('/') != std::string::npos ||
      request.linkName.find("..") != std::string::npos) {
    // Target and link name stay filled, so only the verb tells.
    request.verb = StartupVerb::None;
  }
  return request;
}

std::string LastFolderName(std::string_view folder) {
  const auto slash = folder.rfind('\\');
  // "C:\Tools\" gives an empty name.
  return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}
