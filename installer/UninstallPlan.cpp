#include "UninstallPlan.h"

#include "Digest.h"
#include "InstallLog.h"
#include "ShortcutScript.h"
#include "TextLines.h"
#include "TextRules.h"

namespace {
constexpr std::string_view kLinkTag = "<StartMenuLink";
constexpr std::string_view kDesktopLinkTag = "<DeskTopLink";
constexpr std::string_view kDesktopPathTag = "<DeskTopPath";
constexpr std::string_view kFolderTag = "<StartMenuFolder";
constexpr std::string_view kProgramsTag = "<StartMenuPath";
constexpr std::string_view kLinkSuffix = ".lnk";

// The text before the tag's first occurrence, when the line holds it.
std::optional<std::string_view> ValueBefore(std::string_view line, std::string_view tag) {
  const auto at = line.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(0, at);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\..." or "\\server\share...", with nothing in it that climbs up.
bool IsWholeFolderPath(std::string_view path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    return LinkNameStaysInFolder(path.substr(3));
  }
  if (path.size() > 2 && path.substr(0, 2) == "\\\\") return LinkNameStaysInFolder(path.substr(2));
  return false;
}

// One name, no further folders: the installer refuses folder names with
// either separator.
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find_first_of("\\/") == std::string_view::npos &&
         LinkNameStaysInFolder(name);
}

bool IsLinkName(std::string_view name) {
  return name.size() > kLinkSuffix.size() &&
         name.substr(name.size() - kLinkSuffix.size()) == kLinkSuffix &&
         LinkNameStaysInFolder(name);
}

std::string Joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + std::string(name);
}

struct LoggedValues {
  std::vector<std::string_view> links;
  std::optional<std::string_view> desktopLink, desktopPath, folder, programs, key;
};

LoggedValues ValuesOf(std::string_view log) {
  LoggedValues values;
  for (const std::string_view line : SplitLines(log)) {
    if (const auto value = ValueBefore(line, kLinkTag)) values.links.push_back(*value);
    if (const auto value = ValueBefore(line, kDesktopLinkTag)) values.desktopLink = value;
    if (const auto value = ValueBefore(line, kDesktopPathTag)) values.desktopPath = value;
    if (const auto value = ValueBefore(line, kFolderTag)) values.folder = value;
    if (const auto value = ValueBefore(line, kProgramsTag)) values.programs = value;
    if (const auto value = ValueBefore(line, kUninstallKeyTag)) values.key = value;
  }
  return values;
}
}  // namespace

std::optional<UninstallPlan> ReadUninstallPlan(std::string_view log) {
  if (!IsStampedLog(log)) return std::nullopt;
  const LoggedValues values = ValuesOf(log);
  UninstallPlan plan;
  const auto refuse = [&plan](std::string_view value) { plan.refused.emplace_back(value); };

  if (values.folder && values.programs) {
    if (IsWholeFolderPath(*values.programs) && IsPlainName(*values.folder)) {
      plan.startMenuFolder = Joined(*values.programs, *values.folder);
    } else {
      refuse(Joined(*values.programs, *values.folder));
    }
  }
  for (const std::string_view link : values.links) {
    if (!plan.startMenuFolder.empty() && IsLinkName(link)) {
      plan.startMenuLinks.push_back(Joined(plan.startMenuFolder, link));
    } else {
      refuse(link);
    }
  }
  if (values.desktopLink) {
    if (values.desktopPath && IsWholeFolderPath(*values.desktopPath) &&
        IsLinkName(*values.desktopLink)) {
      plan.desktopLink = Joined(*values.desktopPath, *values.desktopLink);
    } else {
      refuse(Joined(values.desktopPath.value_or(""), *values.desktopLink));
    }
  }
  if (values.key) {
    const std::string_view name =
        values.key->substr(0, kUninstallKeyParent.size()) == kUninstallKeyParent
            ? values.key->substr(kUninstallKeyParent.size())
            : std::string_view();
    if (IsPlainName(name)) {
      plan.uninstallKey = std::string(*values.key);
    } else {
      refuse(*values.key);
    }
  }
  return plan;
}

std::string UninstallKeyFor(std::string_view programFolder) {
  return std::string(kUninstallKeyParent) + "Vantrel by Kelm " +
         TextDigest(LowerCase(programFolder));
}
