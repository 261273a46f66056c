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
#include "PathWalk.h"
#include "Require.h"
#include "UninstallPlan.h"

namespace {
// A whole path: a drive or a share, then parts none of which goes up.
bool StaysWhole(std::string_view path) {
  if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') {
    return NoPartGoesUp(path.substr(3));
  }
  return path.size() > 2 && path.substr(0, 2) == "\\\\" && NoPartGoesUp(path.substr(2));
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
