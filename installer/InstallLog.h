#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ShortcutScript.h"

// Instal.log, read by the uninstaller: what the installation made, under a
// check line that ties the log to its caption.

// Added to the codes of the caption's first, second and fourth characters
// to make the three check characters. The uninstaller uses the same.
inline constexpr int kCheckOffsetFirst = 4;
inline constexpr int kCheckOffsetSecond = -3;
inline constexpr int kCheckOffsetFourth = 6;

inline constexpr std::string_view kLogHeader =
    "*** DO NOT EDIT OR DELETE THIS INSTALLATION LOG FILE *** #";
inline constexpr std::size_t kCheckLineBytes = 68;  // with its line end

struct InstalledShortcuts {
  const ShortcutScript& script;
  bool desktopLink;  // the desktop box was ticked
  std::string_view desktopFolder;
  std::string_view folderName;  // the chosen Start Menu folder, inside the programs folder
  std::string_view programsFolder;
};

// The lines appended after the shortcuts were made, each with its line end.
std::string InstallLogBlock(const InstalledShortcuts& made);

// The log rewritten with a fresh check line at its top, or nothing when it
// cannot be (no caption, a caption under four characters, a check character
// out of range, more than 32767 bytes).
std::optional<std::string> StampedLog(std::string_view log);
