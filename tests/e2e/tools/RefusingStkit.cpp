// A stand-in for Stkit432.dll whose fCreateShellLink never makes a shortcut:
// it answers 0 and appends each call's four texts, separated by '|', and
// CR LF to Stkit432.calls beside itself, so a scenario can count the tries.

#include <windows.h>

#include <string>

#include "Handles.h"
#include "Wide.h"

namespace {

std::string OwnFolder() {
  HMODULE self = nullptr;
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&OwnFolder), &self);
  wchar_t path[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  std::string folder = Utf8(std::wstring_view(path, length < MAX_PATH ? length : 0));
  folder.resize(folder.find_last_of('\\') == std::string::npos ? 0 : folder.find_last_of('\\'));
  return folder;
}

std::string TextOrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

extern "C" __declspec(dllexport) int __stdcall fCreateShellLink(const char* folder,
                                                                const char* linkName,
                                                                const char* linkPath,
                                                                const char* arguments) {
  const std::string line = TextOrEmpty(folder) + "|" + TextOrEmpty(linkName) + "|" +
                           TextOrEmpty(linkPath) + "|" + TextOrEmpty(arguments) + "\r\n";
  const UniqueFile log(CreateFileW(LongPath(OwnFolder() + "\\Stkit432.calls").c_str(),
                                   FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (log) WriteFile(log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  return 0;
}
