/*
 * Moves a whole file to or from memory in a single read or write call; the handle's owner closes
 * it on every return path.
 */
#include "FileText.h"

#include <windows.h>

#include "Handles.h"
#include "Wide.h"

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size;
  // The size is tested before a buffer is made; the default limit also keeps it within the DWORD
  // that ReadFile takes.
  if (!GetFileSizeEx(file.get(), &size) || static_cast<unsigned long long>(size.QuadPart) > limit) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!bytes.empty() &&
      !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
    return std::nullopt;
  }
  // The file may have shrunk since its size was taken, so only the bytes really read are kept.
  bytes.resize(got);
  return bytes;
}

unsigned long WriteWholeFile(const std::string& path, const std::string& bytes) {
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  DWORD written = 0;
  if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size()) {
    // A short write can come without an error code, and returning 0 would then read as success.
    return GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
  }
  return 0;
}
