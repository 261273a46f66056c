#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads that may wait on a drive or a share: the background service runs
// them away from the windows.

struct FoundFolder {
  std::string name;
  bool hidden = false;
  bool system = false;
};

// Every subfolder, hidden ones too, from one listing; nothing when the folder
// cannot be listed.
std::optional<std::vector<FoundFolder>> ListSubfolders(const std::string& folder);

// The same, by name only.
std::optional<std::vector<std::string>> ReadSubfolders(const std::string& folder);

// A drive's label; empty when it has none or cannot tell. Only fixed, CD and
// RAM drives are asked: a removable or network drive without medium can stall
// for seconds.
std::string VolumeLabel(char letter);
