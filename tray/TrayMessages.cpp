/*
 * Every box here goes through ShowCritical, which names no owner window, so a message can be shown
 * before the tray window exists.
 */
#include "TrayMessages.h"

#include <windows.h>

#include "Forms.h"

void ShowCritical(const std::string& text, const std::string& title) {
  ShowMessage(nullptr, text, title, MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

void ShowFileMissing(const std::string& name) {
  ShowCritical(name + " is missing from the program folder. Cannot continue.", "File missing");
}

void ShowNotStarted(const std::string& program) {
  ShowCritical("Could not start " + program + ".", "Unsuccessful");
}
