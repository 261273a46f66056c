#pragma once

#include <string>
#include <vector>

#include "UninstallPlan.h"

// What a removal meets at a path: nothing by that name, a symbolic link or
// junction to another place (left as it is), or the item itself.
enum class Found { Nothing, LinkElsewhere, Item };
Found WhatIsAt(const std::string& path);

// The uninstaller's removals, each checked as it goes: an item counts as
// removed only when it is gone afterwards (some file systems report success
// and keep it), and a symbolic link or junction in an item's place is left
// as it is, never followed into. What stays is listed with the reason.
struct Removal {
  std::vector<NotRemoved> notRemoved;

  // Notes a failure by the system's text; an item already gone is no failure.
  void Note(const std::string& item, unsigned long error);

  // A file; one that is held retries for a few seconds.
  void RemoveFile(const std::string& path);

  // The links, then the folder when it is empty.
  void RemoveStartMenu(const std::string& folder, const std::vector<std::string>& links);

  // The key under the current user's hive, only while its install location
  // names the program folder.
  void RemoveEntry(const std::string& key, const std::string& programFolder);

 private:
  void Leave(const std::string& item, std::string reason);
  bool Checked(const std::string& item);
  bool Reached(const std::string& path);
  void Confirm(const std::string& path, unsigned long error);
};
