/*
 * Clears up after the installation and starts the removal of its program.
 */
#include "Finish.h"

#include <windows.h>

#include "EraseBatch.h"
#include "ProgramFolder.h"
#include "SelfRemoval.h"
#include "Wide.h"

namespace {
constexpr const char* kSideFiles[] = {"VB6Test.bat", "VB6Test.pif", "Installation Aborted",
                                      "Welcome.lst"};
}  // namespace

void Finish() {
  // Results are ignored: a file that is absent does not stop the others.
  for (const char* name : kSideFiles) DeleteFileW(LongPath(SideFile(name)).c_str());
  StartSelfRemoval(SideFile("Welcome.exe"), kEraseBatchName);
}
