#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "FolderChecks.h"

// What the tray window does once the checks it needs are answered, and what
// it keeps meanwhile; no platform calls. The checks (and so their deadlines
// and clock) are the background service's: each decision is asked with them.

// Something the window does once the folder checks it needs are answered.
struct Waiting {
  enum Kind { LeftClick, Favourite, Drive, Subfolder, File, Reload, Menu, Click } kind;
  int entry = -1;             // the favourite, for a left click or a menu choice
  std::string path;           // the folder waited for; a reload and a menu wait for all eight
  bool entryEnabled = false;  // a left click: the entry as the click found it
  unsigned mouseMessage = 0;  // a click waiting for the browser's check
  bool fromKeys = false;      // a click: the icon's keys asked, not the mouse
};

// The answers a decision looks at.
struct WaitFacts {
  const FolderChecks& folders;
  const FolderChecks& programs;
  std::vector<std::string> favouritePaths;
  std::string browser;  // the program Browser.txt named at the last ask; empty for none

  bool AnyFavouritePending() const;
  bool BrowserPending() const;
};

// Mouse messages kept while a reload or the browser's check waits; more are
// dropped.
inline constexpr std::size_t kMaxKeptClicks = 16;

class TrayWaits {
 public:
  void Add(const Waiting& waiting) { waits_.push_back(waiting); }
  bool Any(Waiting::Kind kind) const;

  // The first one whose answers are in, taken off the list before it acts
  // (acting may show a message box, whose loop brings more answers).
  std::optional<Waiting> TakeSettled(const WaitFacts& facts);

  // A click that waits for the browser's check; false when too many wait
  // (it is dropped).
  bool KeepClick(unsigned mouseMessage, bool fromKeys = false);

  // From finding "Amended" until the reloaded menu's checks are answered:
  // the message that found it and those that came meanwhile act afterwards.
  bool Reloading() const { return reloading_; }
  void StartReload(unsigned finder);
  // Keeps every press, and a pointer move between them, which may find a
  // newer "Amended" afterwards.
  void KeepDuringReload(unsigned mouseMessage);
  struct Reloaded {
    unsigned finder;
    std::vector<unsigned> later;
  };
  Reloaded FinishReload();

  // The window is closing: nothing that waits acts any more.
  void Drop();

 private:
  std::vector<Waiting> waits_;
  bool reloading_ = false;
  unsigned finder_ = 0;
  std::vector<unsigned> later_;
};
