/*
 * Turns a ProgramCommand into a CreateProcessW call and reports only whether the start succeeded.
 */
#include "StartProgram.h"

#include <windows.h>

#include "Handles.h"
#include "Wide.h"

bool StartProgram(const ProgramCommand& command, int show, const std::string& folder,
                  unsigned long creationFlags) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Without this flag the system ignores wShowWindow.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  // CreateProcessW may write into the command line, so it gets a buffer of its own.
  std::wstring line = Wide(command.line);
  const std::wstring application = Wide(command.application);
  const std::wstring directory = Wide(folder);
  if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, creationFlags,
                      nullptr, folder.empty() ? nullptr : directory.c_str(), &startup, &started)) {
    return false;
  }
  UniqueHandle process(started.hProcess);
  UniqueHandle thread(started.hThread);
  return true;
}
