#include "ShellLinkClient.h"

#include <utility>

#include "Stkit432.h"
#include "Wide.h"

ShellLinkLibrary::ShellLinkLibrary(std::string dllName) : dllName_(std::move(dllName)) {}

std::optional<int> ShellLinkLibrary::Create(const std::string& folder, const std::string& linkName,
                                            const std::string& linkPath,
                                            const std::string& arguments) {
  // Tried again on every call until found: an installer may copy it in meanwhile.
  if (!module_) module_.reset(LoadLibraryW(Wide(dllName_).c_str()));
  if (!module_) return std::nullopt;
  // Through void(*)() so GCC accepts the cast from FARPROC.
  const auto create = reinterpret_cast<decltype(&fCreateShellLink)>(
      reinterpret_cast<void (*)()>(GetProcAddress(module_.get(), "fCreateShellLink")));
  if (!create) return std::nullopt;
  return create(folder.c_str(), linkName.c_str(), linkPath.c_str(), arguments.c_str());
}
