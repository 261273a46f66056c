#include "SignalFiles.h"

#include <windows.h>

#include <algorithm>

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
  const UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  // The tray program reads "Browser.txt" at every pointer move over its icon:
  // however long the file, no more than a path's line is read, in one pass.
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(std::min<LONGLONG>(size.QuadPart, kLongestStoredLine)),
                    '\0');
  std::size_t had = 0;
  while (had < bytes.size()) {
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + had, static_cast<DWORD>(bytes.size() - had), &got,
                  nullptr)) {
      return std::nullopt;
    }
    if (got == 0) break;
    had += got;
  }
  bytes.resize(had);
  if (bytes.empty()) return std::nullopt;
  return FirstStoredLine(bytes, SystemCodePage());
}

void DeleteSignal(const std::string& path) {
  if (FileExists(path)) DeleteFileW(LongPath(path).c_str());
}
