/*
 * Joins a fixed table of lines into the text of a first settings file.
 */
#include "DefaultSettings.h"

std::string DefaultSettingsText() {
  // Empty entries become the blank lines between sections. Default=1 points at the only row given
  // a folder.
  static const char* const kLines[] = {
      "[Caption]", "1=C:\\ Drive", "2=Not Set", "3=Not Set", "4=Not Set", "5=Not Set",
      "6=Not Set", "7=Not Set",    "8=Not Set", "",          "[Path]",    "1=C:\\",
      "2=",        "3=",           "4=",        "5=",        "6=",        "7=",
      "8=",        "",             "[Mode]",    "ExplorerMode=Normal",    "",
      "[LeftClick]", "Default=1",
  };
  std::string text;
  for (const char* line : kLines) {
    text += line;
    text += "\r\n";
  }
  return text;
}
