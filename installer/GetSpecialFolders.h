#pragma once

#include <optional>
#include <string>

// The current user's shell folders the installer needs.
struct SpecialFolders {
  std::string desktop;   // where the desktop shortcut goes
  std::string programs;  // the Start Menu programs folder, home of the new folder
};

// Read from the "Shell Folders" key; a key or folder that cannot be read is
// reported, and then the program ends at once.
std::optional<SpecialFolders> LoadSpecialFolders();
