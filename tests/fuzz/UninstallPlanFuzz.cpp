// Instal.log as the uninstaller reads it: the whole input is a log, read
// as it stands and once more stamped, so that every line reaches the plan.
// Nothing followed may leave its folder: no part that climbs up, no second
// drive, links only as ".lnk" files inside their folder, the key only
// directly under the list of installed programs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "InstallLog.h"
#include "Require.h"
#include "UninstallPlan.h"

namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool ClimbsUp(std::string_view part) {
  std::size_t dots = 0;
  for (const char c : part) {
    if (c != '.' && c != ' ') return false;
    dots += c == '.';
  }
  return dots >= 2;
}

// A whole path: a drive or a share, then parts none of which climbs up.
bool StaysWhole(std::string_view path) {
  const bool drive = path.size() >= 3 && path[1] == ':' && path[2] == '\\';
  const bool share = path.size() > 2 && path.substr(0, 2) == "\\\\";
  if (!drive && !share) return false;
  const std::string_view rest = path.substr(drive ? 3 : 2);
  if (rest.find(':') != std::string_view::npos || (!rest.empty() && IsSeparator(rest[0]))) {
    return false;
  }
  std::size_t start = 0;
  for (std::size_t at = 0; at <= rest.size(); ++at) {
    if (at < rest.size() && !IsSeparator(rest[at])) continue;
    if (ClimbsUp(rest.substr(start, at - start))) return false;
    start = at + 1;
  }
  return true;
}

bool EndsInLink(std::string_view path) {
  return path.size() > 4 && path.substr(path.size() - 4) == ".lnk";
}

void CheckPlan(const UninstallPlan& plan) {
  if (!plan.startMenuFolder.empty()) {
    Require(StaysWhole(plan.startMenuFolder), "the Start Menu folder is a whole path");
  }
  Require(plan.startMenuLinks.empty() || !plan.startMenuFolder.empty(),
          "Start Menu links only with their folder");
  for (const std::string& link : plan.startMenuLinks) {
    Require(link.rfind(plan.startMenuFolder + "\\", 0) == 0, "a link lies in its folder");
    Require(StaysWhole(link) && EndsInLink(link), "a link stays in its folder as a .lnk");
  }
  if (!plan.desktopLink.empty()) {
    Require(StaysWhole(plan.desktopLink) && EndsInLink(plan.desktopLink),
            "the desktop link stays in its folder as a .lnk");
  }
  if (!plan.uninstallKey.empty()) {
    const std::string_view key = plan.uninstallKey;
    Require(key.substr(0, kUninstallKeyParent.size()) == kUninstallKeyParent &&
                key.size() > kUninstallKeyParent.size() &&
                key.find_first_of("\\/", kUninstallKeyParent.size()) == std::string_view::npos,
            "the key lies directly under the list of installed programs");
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view log(reinterpret_cast<const char*>(data), size);
  const std::optional<UninstallPlan> plan = ReadUninstallPlan(log);
  Require(plan.has_value() == IsStampedLog(log), "a plan exactly for an intact log");
  if (plan) CheckPlan(*plan);
  if (const std::optional<std::string> stamped = StampedLog(log)) {
    const std::optional<UninstallPlan> restamped = ReadUninstallPlan(*stamped);
    Require(restamped.has_value(), "a freshly stamped log gives a plan");
    CheckPlan(*restamped);
  }
  return 0;
}
