/*
 * Works on path text alone, without asking the system. ChangedName and ExtendedPath both cut a
 * path at its backslashes with Names, then judge it name by name. UntakenNameText tests the
 * changed name again to choose the reason it states.
 */
#include "PathRules.h"

#include <vector>

#include "TextRules.h"

namespace {
// The views point into the path, which must outlive them. Empty names are kept: "a\b\" gives "a",
// "b" and "", and an empty path gives one empty name.
std::vector<std::string_view> Names(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t at = 0;;) {
    const std::size_t end = path.find('\\', at);
    names.push_back(path.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return names;
    at = end + 1;
  }
}

bool HasControl(std::string_view name) {
  for (const char c : name) {
    // Without the cast, bytes of UTF-8 letters could be negative where char is signed, and would
    // pass for control characters.
    if (static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

bool EndsChanged(std::string_view name) {
  // The test for empty must come before back(), which needs a character.
  return name != "." && name != ".." && !name.empty() && (name.back() == ' ' || name.back() == '.');
}
}  // namespace

std::string ChangedName(std::string_view path) {
  for (const std::string_view name : Names(path)) {
    if (EndsChanged(name) || HasControl(name)) return std::string(name);
  }
  return {};
}

std::string ExtendedPath(std::string_view path) {
  if (path.find('/') != std::string_view::npos) return {};
  std::string_view rest;
  std::string prefix;
  // More than two characters, so that path[2] can be read below.
  const bool share = path.size() > 2 && path.substr(0, 2) == "\\\\";
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    prefix = "\\\\?\\" + std::string(path.substr(0, 3));
    rest = path.substr(3);
  } else if (share && path[2] != '?' && path[2] != '.') {
    // "\\server\share\x" loses its two backslashes and becomes "\\?\UNC\server\share\x".
    prefix = "\\\\?\\UNC\\";
    rest = path.substr(2);
  } else {
    return {};
  }
  if (rest.empty()) return prefix;
  const std::vector<std::string_view> names = Names(rest);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Only the last name may be empty: a path ending in a backslash.
    if ((names[i].empty() && i + 1 < names.size()) || names[i] == "." || names[i] == "..")
      return {};
  }
  // "\\server" yields one name and "\\server\" an empty second one; both are refused.
  if (share && (names.size() < 2 || names[1].empty())) return {};  // a server and its share
  return prefix + std::string(rest);
}

std::string UntakenNameText(std::string_view program, std::string_view changedName) {
  // A name with both troubles, such as a tab and a final dot, gets the control character's reason.
  const std::string why = HasControl(changedName)
                              ? "Windows takes no tab or other control character in a path."
                              : "Windows drops a blank or a dot at the end of a name in a path.";
  return std::string(program) + " cannot open the folder \"" + QuotedValue(changedName) +
         "\": " + why;
}
