#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// A folder of the current user's "Shell Folders" key, read in full whatever
// its length, with or without a stored terminator. REG_SZ is taken as it
// stands; REG_EXPAND_SZ has its %variables% expanded, as the registry's own
// readers do, though the values there are plain paths. Nothing when the key
// or value is missing, the value is not text, or the text is empty.
std::optional<std::string> ReadShellFolder(const char* valueName);

// Every folder the current user's and the machine's "Shell Folders" keys
// name, read as above; values that cannot be read are left out.
std::vector<std::string> AllShellFolders();

// One text value of an opened key, read as above; nothing when it is
// missing, not text or empty.
std::optional<std::string> ReadRegistryText(HKEY key, const char* valueName);
