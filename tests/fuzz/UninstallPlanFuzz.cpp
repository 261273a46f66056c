// Instal.log as the uninstaller reads it: the whole input is a log, read
// as it stands and once more stamped, so that every line reaches the plan.
// Whatever the log says, nothing followed holds a control character, the
// Start Menu items lie directly in one plain folder directly under the
// Programs folder given to the plan, the desktop link directly on the given
// Desktop, and the key is the program folder's own.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "InstallLog.h"
#include "PathWalk.h"
#include "Require.h"
#include "TextRules.h"
#include "UninstallPlan.h"

namespace {
// The seeds name these folders, so that their plans follow values.
const SystemFolders kSystem{
    "C:\\Apps\\Vantrel",
    "C:\\users\\me\\Start Menu\\Programs",
    "C:\\users\\me\\Desktop",
    {"C:\\users\\me\\Start Menu\\Programs", "C:\\users\\me\\Start Menu\\Programs\\StartUp",
     "C:\\users\\me\\Desktop"}};

bool HasNoControlCharacter(std::string_view path) {
  return std::none_of(path.begin(), path.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The name after the folder and one backslash, when the path starts with the
// folder (as the system compares) and the name is one part that stays there.
std::optional<std::string_view> NameDirectlyIn(std::string_view path, std::string_view folder) {
  if (path.size() <= folder.size() + 1 || !SameFolder(path.substr(0, folder.size()), folder) ||
      path[folder.size()] != '\\') {
    return std::nullopt;
  }
  const std::string_view name = path.substr(folder.size() + 1);
  if (name.find_first_of("\\/:") != std::string_view::npos || !NoPartGoesUp(name) ||
      name.find_first_not_of(". ") == std::string_view::npos) {
    return std::nullopt;
  }
  return name;
}

bool IsLink(std::string_view name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
  return name.size() > 4 && LowerCase(name.substr(name.size() - 4)) == ".lnk";
}

void CheckPlan(const UninstallPlan& plan) {
  if (!plan.startMenuFolder.empty()) {
    Require(HasNoControlCharacter(plan.startMenuFolder), "no control character in the folder");
    Require(NameDirectlyIn(plan.startMenuFolder, kSystem.programs).has_value(),
            "the Start Menu folder lies directly in the Programs folder");
    for (const std::string& owned : kSystem.shellOwned) {
      Require(!SameFolder(plan.startMenuFolder, owned), "the Start Menu folder is not the shell's");
    }
  }
  Require(plan.startMenuLinks.empty() || !plan.startMenuFolder.empty(),
          "Start Menu links only with their folder");
  for (const std::string& link : plan.startMenuLinks) {
    Require(HasNoControlCharacter(link), "no control character in a link");
    const auto name = NameDirectlyIn(link, plan.startMenuFolder);
    Require(name && IsLink(*name), "a link lies directly in its folder as a .lnk");
  }
  if (!plan.desktopLink.empty()) {
    Require(HasNoControlCharacter(plan.desktopLink), "no control character in the desktop link");
    const auto name = NameDirectlyIn(plan.desktopLink, kSystem.desktop);
    Require(name && IsLink(*name), "the desktop link lies directly on the Desktop as a .lnk");
  }
  if (!plan.uninstallKey.empty()) {
    Require(LowerCase(plan.uninstallKey) == LowerCase(UninstallKeyFor(kSystem.programFolder)),
            "the key is the program folder's own");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  const std::optional<UninstallPlan> plan = ReadUninstallPlan(log, kSystem);
  Require(plan.has_value() == IsStampedLog(log), "a plan exactly for an intact log");
  if (plan) CheckPlan(*plan);
  if (const std::optional<std::string> stamped = StampedLog(log)) {
    const std::optional<UninstallPlan> restamped = ReadUninstallPlan(*stamped, kSystem);
    Require(restamped.has_value(), "a freshly stamped log gives a plan");
    CheckPlan(*restamped);
  }
  return 0;
}
