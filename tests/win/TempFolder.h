/*
 * Gives a test a scratch folder of its own and writes or reads files byte for byte. Paths stay
 * UTF-8 strings and become wide text at each Windows call. The folder is made on construction, and
 * on destruction RemoveTree empties it from the innermost folders outward, since Windows removes
 * empty folders only.
 */
#pragma once

#include <windows.h>

#include <string>

#include "Wide.h"

// A fresh folder under the system's temporary folder, removed with its
// content when the test ends.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // GetTempPathW's result ends in a backslash, so the name follows directly. The process id
    // keeps test programs running at once apart, the counter the folders within one: process 1234
    // starts with "vantrel-test-1234-0".
    path_ = Utf8(base) + "vantrel-test-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(counter_++);
    CreateDirectoryW(Wide(path_).c_str(), nullptr);
  }
  ~TempFolder() { RemoveTree(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  static void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(ListedPath(folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::string name = Utf8(found.cFileName);
        // Following these would recurse into the folder itself or climb to its parent. In a
        // do-while, continue still runs FindNextFileW.
        if (name == "." || name == "..") continue;
        const std::string path = folder + "\\" + name;
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(ListedPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveTree(path);
        } else {
          DeleteFileW(ListedPath(path).c_str());
        }
      } while (FindNextFileW(search, &found));
      // An open search would keep the folder from being removed below.
      FindClose(search);
    }
    RemoveDirectoryW(ListedPath(folder).c_str());
  }

  inline static int counter_ = 0;
  std::string path_;
};

// Helpers to lay out fixtures byte for byte.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  const HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

inline std::string ReadBytes(const std::string& path) {
  const HANDLE file = CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD got = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  CloseHandle(file);
  bytes.resize(got);
  return bytes;
}
