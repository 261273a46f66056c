#include "SignalFiles.h"

#include <windows.h>

#include "FileChecks.h"
#include "FileText.h"
#include "Handles.h"

unsigned long CreateSignal(const std::string& path) {
  // OPEN_ALWAYS: an existing signal keeps its content.
  const UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? 0 : GetLastError();
}

unsigned long WriteSignalLine(const std::string& path, const std::string& line) {
  return WriteWholeFile(path, line + "\r\n");
}

std::optional<std::string> ReadSignalLine(const std::string& path) {
  std::optional<std::string> text = ReadWholeFile(path);
  if (!text || text->empty()) return std::nullopt;
  const auto end = text->find('\r');
  if (end != std::string::npos) text->resize(end);
  return text;
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileA(path.c_str());
}
