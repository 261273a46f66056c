#include "SelfRemoval.h"

#include <windows.h>

#include "Environment.h"
#include "EraseBatch.h"
#include "FileText.h"
#include "StartProgram.h"

namespace {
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

void StartSelfRemoval(const std::string& programFile, std::string_view batchName,
                      const std::string& emptiedFolder) {
  const std::string batchPath = EraseBatchPath(EnvironmentValue("Temp"), batchName);
  if (WriteWholeFile(batchPath, EraseBatchText(programFile, batchPath, emptiedFolder)) == 0) {
    StartHidden(batchPath);
  }
}
