#include "Finish.h"

#include <windows.h>

#include <string>

#include "Environment.h"
#include "EraseBatch.h"
#include "FileText.h"
#include "ProgramFolder.h"
#include "StartProgram.h"

namespace {
constexpr const char* kSideFiles[] = {"VB6Test.bat", "VB6Test.pif", "Installation Aborted",
                                      "Welcome.lst"};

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
  StartProgram({interpreter, "\"" + interpreter + "\" /c " + batchName}, SW_HIDE, full,
               CREATE_NO_WINDOW);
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
