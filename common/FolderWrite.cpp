/*
 * Tests a folder by creating and deleting an empty hidden file in it, and turns a failure into
 * text for the user.
 */
#include "FolderWrite.h"

#include <windows.h>

#include "Environment.h"
#include "Handles.h"
#include "SystemError.h"
#include "UnwritableFolder.h"
#include "Wide.h"

unsigned long FolderWriteError(const std::string& folder) {
  // One name per process: two programs starting together each test their own.
  const std::string path =
      folder + "\\~Vantrel write test " + std::to_string(GetCurrentProcessId()) + ".tmp";
  {
    // CREATE_NEW fails when the name is taken, so a file already there is neither overwritten nor
    // deleted below.
    const UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr));
    if (!file) return GetLastError();
  }
  // The block above has closed the handle by now: opened without sharing, the file could not be
  // deleted while still open.
  return DeleteFileW(LongPath(path).c_str()) ? 0 : GetLastError();
}

std::optional<std::string> FolderWriteProblem(const std::string& folder, std::string_view program) {
  const unsigned long error = FolderWriteError(folder);
  if (error == 0) return std::nullopt;
  return UnwritableFolderText(folder, SystemErrorText(error),
                              SuggestedProgramFolder(EnvironmentValue("LOCALAPPDATA")), program);
}
