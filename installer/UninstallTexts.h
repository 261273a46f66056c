#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "UninstallPlan.h"

// What the uninstaller says: its one question and its closing report.

inline constexpr char kUninstallTitle[] = "Uninstall Vantrel by Kelm";

struct NotRemoved {
  std::string item;    // a path, or a value of the log
  std::string reason;  // the system's text, or why it was left alone
};

// A log value that would lead outside the logged folders.
inline constexpr char kLeftAlone[] = "not inside the folders the installation log names";

std::string DamagedLogText(std::string_view programFolder);

// Names every place that will go.
std::string UninstallQuestion(const UninstallPlan& plan, std::string_view programFolder);

// Removed, or removed but for the listed items; a program folder kept for
// the user's own files is named at the end.
std::string UninstallReport(const std::vector<NotRemoved>& notRemoved, std::string_view keptFolder);
