/*
 * Builds the uninstaller's messages as plain text from the plan and the list of items left behind.
 * The question is made before the removal and the report after it, and both print a remaining item
 * through Line, so it reads the same in each.
 */
#include "UninstallTexts.h"

namespace {
constexpr char kEnd[] = "\r\n";

std::string Line(const NotRemoved& left) { return left.item + ": " + left.reason; }
}  // namespace

std::string DamagedLogText(std::string_view programFolder) {
  return "The installation log Instal.log in " + std::string(programFolder) +
         " is missing, damaged or was edited, so it cannot tell what the installation made." +
         kEnd + kEnd + "Nothing was removed.";
}

std::string UninstallQuestion(const UninstallPlan& plan, std::string_view programFolder) {
  std::string text = std::string("Remove Vantrel by Kelm from this computer?") + kEnd + kEnd +
                     "The program is closed if it is running, and these go:" + kEnd;
  // Empty plan fields are left out of the list; a value that was refused appears further down
  // among the items that stay.
  if (!plan.startMenuFolder.empty()) {
    text += "- the Start Menu folder " + plan.startMenuFolder + " and its shortcuts" + kEnd;
  }
  if (!plan.desktopLink.empty()) text += "- the desktop shortcut " + plan.desktopLink + kEnd;
  // Named unconditionally, as the plan has no field for this shortcut.
  text += std::string("- the shortcut that starts the program at log-on") + kEnd;
  if (!plan.uninstallKey.empty())
    text += std::string("- its entry among the installed programs") + kEnd;
  text += "- the program folder " + std::string(programFolder) + ", with the settings" + kEnd +
          kEnd + "Files you added to the program folder are kept.";
  if (!plan.refused.empty()) {
    text += std::string(kEnd) + kEnd + "These items the installation log names stay:";
    // The line end goes before each item, so the text ends without an empty line.
    for (const NotRemoved& left : plan.refused) text += kEnd + Line(left);
  }
  return text;
}

std::string UninstallReport(const std::vector<NotRemoved>& notRemoved,
                            std::string_view keptFolder) {
  std::string text;
  if (notRemoved.empty()) {
    text = "Vantrel by Kelm has been removed from this computer.";
  } else {
    // This line end and the one before the first item together leave a blank line under the
    // heading.
    text = std::string("Vantrel by Kelm has been removed, except for these items:") + kEnd;
    for (const NotRemoved& left : notRemoved) text += kEnd + Line(left);
  }
  // An empty name means the folder is not being kept, and the paragraph is dropped.
  if (!keptFolder.empty()) {
    text += std::string(kEnd) + kEnd + "The program folder " + std::string(keptFolder) +
            " stays, as it holds files that did not come with the program.";
  }
  return text;
}
