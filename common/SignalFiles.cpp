#include "SignalFiles.h"

#include <windows.h>

#include "FileChecks.h"
#include "FileText.h"
#include "Handles.h"
#include "TextRules.h"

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
  const UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  // The tray program reads "Browser.txt" at every pointer move over its icon:
  // read no further than the first line end, however long the file.
  constexpr DWORD kChunk = 512;
  std::string text;
  for (;;) {
    const std::size_t had = text.size();
    text.resize(had + kChunk);
    DWORD got = 0;
    if (!ReadFile(file.get(), text.data() + had, kChunk, &got, nullptr)) return std::nullopt;
    text.resize(had + got);
    if (got == 0 || text.find_first_of("\r\n", had) != std::string::npos) break;
  }
  if (text.empty()) return std::nullopt;
  return std::string(FirstLine(text));
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileA(path.c_str());
}
