#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "UninstallPlan.h"

// What the uninstaller says: its one question and its closing report.

inline constexpr char kUninstallTitle[] = "Uninstall Vantrel by Kelm";

std::string DamagedLogText(std::string_view programFolder);

// Why an item that was to go stays, found as it is removed.
inline constexpr char kStillThere[] = "still there after it was removed";
inline constexpr char kLinkElsewhere[] = "a link to another place, left as it is";

// Names every place that will go, and every value of the log that stays.
std::string UninstallQuestion(const UninstallPlan& plan, std::string_view programFolder);

// Removed, or removed but for the listed items; a program folder kept for
// the user's own files is named at the end.
std::string UninstallReport(const std::vector<NotRemoved>& notRemoved, std::string_view keptFolder);
