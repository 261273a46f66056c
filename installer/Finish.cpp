#include "Finish.h"

#include <windows.h>

#include <string>
#include <vector>

#include "EraseBatch.h"
#include "FileText.h"
#include "Handles.h"
#include "ProgramFolder.h"

namespace {
constexpr const char* kSideFiles[] = {"VB6Test.bat", "VB6Test.pif", "Installation Aborted",
                                      "Welcome.lst"};

std::string EnvironmentValue(const char* name) {
  const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0) return {};
  std::string value(needed, '\0');
  const DWORD length = GetEnvironmentVariableA(name, value.data(), needed);
  value.resize(length < needed ? length : 0);
  return value;
}

std::string SystemFolder() {
  char folder[MAX_PATH] = "";
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

// The batch is run by name from its own folder, so nothing in the folder's
// path can change what the command line says.
void StartHidden(const std::string& batchPath) {
  char full[MAX_PATH] = "";
  char* name = nullptr;
  const DWORD length = GetFullPathNameA(batchPath.c_str(), MAX_PATH, full, &name);
  if (length == 0 || length >= MAX_PATH || name == nullptr) return;
  const std::string batchName(name);
  *name = '\0';
  const std::string interpreter = SystemFolder() + "\\cmd.exe";
  std::string line = "\"" + interpreter + "\" /c " + batchName;
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION started{};
  if (CreateProcessA(interpreter.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                     CREATE_NO_WINDOW, nullptr, full, &startup, &started)) {
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
  }
}
}  // namespace

void Finish() {
  for (const char* name : kSideFiles) DeleteFileA(SideFile(name).c_str());
  const std::string temp = EnvironmentValue("Temp");
  const std::string batchPath = EraseBatchPath(temp);
  if (WriteWholeFile(batchPath, EraseBatchText(ProgramFolder(), temp)) == 0) {
    StartHidden(batchPath);
  }
  ExitProcess(0);
}
