#include "StartProgram.h"

#include <windows.h>

#include <vector>

#include "Handles.h"

bool StartProgram(const ProgramCommand& command, int show) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  std::vector<char> line(command.line.begin(), command.line.end());
  line.push_back('\0');
  if (!CreateProcessA(command.application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return false;
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  return true;
}
