#include "SignalFiles.h"

#include <windows.h>

#include "FileChecks.h"
#include "FileText.h"
#include "Handles.h"
#include "TextRules.h"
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
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  // The tray program reads "Browser.txt" at every pointer move over its icon:
  // read no further than the first line end, however long the file.
  constexpr DWORD kChunk = 512;
  std::string bytes;
  std::string text;
  for (;;) {
    const std::size_t had = bytes.size();
    bytes.resize(had + kChunk);
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + had, kChunk, &got, nullptr)) return std::nullopt;
    bytes.resize(had + got);
    text = DecodeStored(bytes, SystemCodePage());
    if (got == 0 || text.find_first_of("\r\n") != std::string::npos) break;
  }
  if (bytes.empty()) return std::nullopt;
  return std::string(FirstLine(text));
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileW(LongPath(path).c_str());
}
