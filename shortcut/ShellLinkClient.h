#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "Handles.h"

// Stkit432.dll, loaded by name at the first call and freed with this object.
// One per program; callers decide what a missing DLL means to them.
class ShellLinkLibrary {
 public:
  explicit ShellLinkLibrary(std::string dllName = "Stkit432.dll");

  // What fCreateShellLink returned (1 when the link exists), or nullopt when
  // the DLL or its export cannot be found.
  std::optional<int> Create(const std::string& folder, const std::string& linkName,
                            const std::string& linkPath, const std::string& arguments);

 private:
  std::string dllName_;
  UniqueLibrary module_;
};
