#pragma once

#include <optional>
#include <string>
#include <vector>

// Reads that may wait on a drive or a share: the background service runs
// them away from the windows.

// Every subfolder's name, hidden ones too, from one listing; nothing when the
// folder cannot be listed.
std::optional<std::vector<std::string>> ReadSubfolders(const std::string& folder);

// A drive's label; empty when it has none or cannot tell. Only fixed, CD and
// RAM drives are asked: a removable or network drive without medium can stall
// for seconds.
std::string VolumeLabel(char letter);
