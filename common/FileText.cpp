#include "FileText.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "Handles.h"
#include "Wide.h"

namespace {
// A rewrite keeps the old bytes to put back up to this size; a larger file
// that cannot be written is reported lost.
constexpr std::size_t kKeptForRestore = 64u << 20;

std::optional<FileStart> ReadOpenFile(HANDLE file, std::size_t limit) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return std::nullopt;
  FileStart start;
  start.size = static_cast<unsigned long long>(size.QuadPart);
  start.bytes.assign(static_cast<std::size_t>(std::min<unsigned long long>(start.size, limit)),
                     '\0');
  std::size_t had = 0;
  while (had < start.bytes.size()) {
    DWORD got = 0;
    const DWORD chunk =
        static_cast<DWORD>(std::min<std::size_t>(start.bytes.size() - had, 1u << 30));
    if (!ReadFile(file, start.bytes.data() + had, chunk, &got, nullptr)) return std::nullopt;
    if (got == 0) break;
    had += got;
  }
  start.bytes.resize(had);
  return start;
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

UniqueFile OpenToRead(const std::string& path) {
  return UniqueFile(CreateFileW(LongPath(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
}
}  // namespace

std::optional<FileStart> ReadFileStart(const std::string& path, std::size_t limit) {
  const UniqueFile file = OpenToRead(path);
  if (!file) return std::nullopt;
  return ReadOpenFile(file.get(), limit);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
  const UniqueFile file = OpenToRead(path);
  LARGE_INTEGER size;
  if (!file || !GetFileSizeEx(file.get(), &size) ||
      static_cast<unsigned long long>(size.QuadPart) > limit) {
    return std::nullopt;
  }
  std::optional<FileStart> start = ReadOpenFile(file.get(), limit);
  if (!start) return std::nullopt;
  return std::move(start->bytes);
}

unsigned long WriteWholeFile(const std::string& path, const std::string& bytes) {
  // Into the file itself, never a new one in its place: a hard link or a
  // symbolic link to it sees the change, and it keeps its permissions.
  UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return GetLastError();
  std::optional<FileStart> old = ReadOpenFile(file.get(), kKeptForRestore);
  if (old && old->size > old->bytes.size()) old.reset();
  const unsigned long error = WriteFromStart(file.get(), bytes);
  if (error == 0) return 0;
  if (old && WriteFromStart(file.get(), old->bytes) == 0) return error;
  return ERROR_FILE_CORRUPT;
}
