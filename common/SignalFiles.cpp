#include "SignalFiles.h"

#include <windows.h>

#include "FileChecks.h"
#include "FileText.h"
#include "Handles.h"
#include "Wide.h"

unsigned long CreateSignal(const std::string& path) {
  // OPEN_ALWAYS: an existing signal keeps its content.
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? 0 : GetLastError();
}

unsigned long WriteSignalLine(const std::string& path, const std::string& line) {
  return WriteWholeFile(path, EncodeStored(line + "\r\n", SystemCodePage(), TextForm::kUtf8));
}

std::optional<std::string> ReadSignalLine(const std::string& path) {
  // The tray program reads "Browser.txt" at every pointer move over its icon:
  // however long the file, no more than a path's line is read, in one pass.
  const std::optional<FileStart> start = ReadFileStart(path, kLongestStoredLine);
  if (!start || start->bytes.empty()) return std::nullopt;
  return FirstStoredLine(start->bytes, SystemCodePage());
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileW(LongPath(path).c_str());
}
