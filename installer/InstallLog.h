#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ShortcutScript.h"
#include "Unicode.h"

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
// The check line counts the log's bytes in five digits: no longer log is intact.
inline constexpr std::size_t kLongestLog = 99999;

struct InstalledShortcuts {
  const ShortcutScript& script;
  bool desktopLink;  // the desktop box was ticked
  std::string_view desktopFolder;
  std::string_view folderName;  // the chosen Start Menu folder, inside the programs folder
  std::string_view programsFolder;
  std::string_view uninstallKey;  // the entry in the list of installed programs; empty when none
};

// The lines appended after the shortcuts were made, each with its line end;
// the entry's key comes last, so the lines before keep their order.
std::string InstallLogBlock(const InstalledShortcuts& made);

// The three check characters of a caption: its first, second and fourth
// characters moved by their offsets. One that would be LF or CR, and so
// break the check line in two, is written as the letter of its caret
// notation instead, "J" or "M" (the code plus 64); the uninstaller does the
// same. Nothing for a caption under four characters or a code outside 0 to 255.
std::optional<std::string> LogCheckCharacters(std::string_view caption);

// The log rewritten with a fresh check line at its top, or nothing when it
// cannot be (no caption, a caption under four characters, a check character
// out of range, more than 32767 bytes). Every line holding "***" goes, except
// a caption line, which the next stamp needs again.
std::optional<std::string> StampedLog(std::string_view log);

// True when line 1 is a check line that fits the last caption and gives the
// log's size, as the uninstaller tells an intact log.
bool IsStampedLog(std::string_view log);

// The log as stored: in the ANSI code page while that holds it; once a
// value the page lacks goes in, in UTF-8 after its byte-order mark, every
// line kept. There the check line is made as above from the bytes after the
// mark, and its size counts the whole file, the mark included.

// The stored log with the block (UTF-8) appended, in the log's form while
// that form holds the block, else in the marked form.
std::string LogWithBlock(std::string_view stored, std::string_view block, const CodePage& page);

// StampedLog of the stored log, in its form.
std::optional<std::string> StampedStoredLog(std::string_view stored);

// The text (UTF-8) of an intact stored log, or nothing.
std::optional<std::string> IntactLogText(std::string_view stored, const CodePage& page);
