#pragma once

#include <string>

// The program's entry in the current user's list of installed programs.

// Writes the entry for the program folder, whose uninstaller is started by
// it. The key's path under the current user's hive, or nothing written and
// the empty text when the key could not be made.
std::string RegisterUninstallEntry(const std::string& programFolder);

enum class EntryState {
  Gone,   // no such key
  Own,    // its install location is the program folder
  Other,  // another folder's, or no install location
};

// Whether the key under the current user's hive is the program folder's
// entry, by the install location it names.
EntryState UninstallEntryState(const std::string& key, const std::string& programFolder);

// Deletes the entry's key. 0 also when it is gone already, else the system
// error code.
unsigned long RemoveUninstallEntry(const std::string& key);
