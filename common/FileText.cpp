#include "FileText.h"

#include <windows.h>

#include <algorithm>

#include "Handles.h"
#include "Wide.h"

namespace {
// A rewrite keeps the old bytes to put back up to this size; a larger file
// that cannot be written is reported lost.
constexpr std::size_t kKeptForRestore = 64u << 20;

std::optional<std::string> ReadOpenFile(HANDLE file, std::size_t limit) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) > limit) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD got = 0;
  if (!bytes.empty() &&
      !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr)) {
    return std::nullopt;
  }
  bytes.resize(got);
  return bytes;
}

// The file's content from its first byte, cut behind the last; 0, or the error.
unsigned long WriteFromStart(HANDLE file, const std::string& bytes) {
  if (!SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN)) return GetLastError();
  for (std::size_t done = 0; done < bytes.size();) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    }
    done += written;
  }
  return SetEndOfFile(file) ? 0 : GetLastError();
}
}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  return ReadOpenFile(file.get(), limit);
}

unsigned long WriteWholeFile(const std::string& path, const std::string& bytes) {
  // Into the file itself, never a new one in its place: a hard link or a
  // symbolic link to it sees the change, and it keeps its permissions.
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  const std::optional<std::string> old = ReadOpenFile(file.get(), kKeptForRestore);
  const unsigned long error = WriteFromStart(file.get(), bytes);
  if (error == 0) return 0;
  if (old && WriteFromStart(file.get(), *old) == 0) return error;
  return ERROR_FILE_CORRUPT;
}
