#include "InstallFiles.h"

#include <windows.h>

#include <optional>
#include <string>

#include "FileText.h"
#include "Forms.h"
#include "Handles.h"
#include "ProgramFolder.h"
#include "TextLines.h"
#include "Wide.h"

namespace {
constexpr char kScriptName[] = "Welcome.lst";
constexpr char kLogName[] = "Instal.log";
constexpr char kLogDraftSuffix[] = ".new";

bool WriteAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

bool Append(const std::string& path, const std::string& bytes) {
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && WriteAll(file.get(), bytes);
}

// The new content goes to a draft beside the file, which then takes the
// file's place in one step: a failure leaves the old file whole.
bool ReplaceWhole(const std::string& path, const std::string& bytes) {
  const std::string draft = path + kLogDraftSuffix;
  bool written = false;
  {
    const UniqueFile file(CreateFileW(LongPath(draft).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    written = file && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
  }
  if (written && MoveFileExW(LongPath(draft).c_str(), LongPath(path).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  DeleteFileW(LongPath(draft).c_str());
  return false;
}

bool StampInstallLog() {
  const std::string path = SideFile(kLogName);
  const std::optional<std::string> log = ReadWholeFile(path);
  const std::optional<std::string> stamped = log ? StampedStoredLog(*log) : std::nullopt;
  return stamped && ReplaceWhole(path, *stamped);
}
}  // namespace

std::optional<ShortcutScript> ReadShortcutScriptFile() {
  const std::optional<std::string> bytes = ReadWholeFile(SideFile(kScriptName), kLongestScript);
  std::optional<ShortcutScript> script =
      bytes ? ReadStoredShortcutScript(*bytes, SystemCodePage()) : std::nullopt;
  if (!script) {
    ShowMessage(nullptr, "Shortcut script is corrupted. Start Menu links must be created manually.",
                "Corrupted file error", MB_OK | MB_ICONERROR);
  }
  return script;
}

bool WriteInstallLog(const InstalledShortcuts& made) {
  const std::string path = SideFile(kLogName);
  // The log is kept in its form, and turns to UTF-8 only for a value the
  // ANSI code page lacks.
  const std::string log = ReadWholeFile(path).value_or("");
  const std::string updated = LogWithBlock(log, InstallLogBlock(made), SystemCodePage());
  // In the same form the block is appended; a log that changes its form is replaced whole.
  const bool sameForm = updated.compare(0, log.size(), log) == 0;
  return (sameForm ? Append(path, updated.substr(log.size())) : ReplaceWhole(path, updated)) &&
         StampInstallLog();
}

void ReportLogFailure() {
  ShowMessage(nullptr, "A fatal error occurred when creating the Instal Log. Cannot continue.",
              "Error", MB_OK | MB_ICONERROR);
}
