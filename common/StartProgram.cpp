#include "StartProgram.h"

#include <windows.h>

#include <vector>

#include "Handles.h"

bool StartProgram(const ProgramCommand& command, int show, const std::string& folder,
                  unsigned long creationFlags) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  std::vector<char> line(command.line.begin(), command.line.end());
  line.push_back('\0');
  if (!CreateProcessA(command.application.c_str(), line.data(), nullptr, nullptr, FALSE,
                      creationFlags, nullptr, folder.empty() ? nullptr : folder.c_str(), &startup,
                      &started)) {
    return false;
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  return true;
}
