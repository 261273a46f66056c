#pragma once

#include <windows.h>

#include <optional>

// Where a step of the installer leaves the run; the entry ends the program
// on it in one place.
enum class Outcome {
  GoOn,     // on to the next step
  Finish,   // the common way out: side files and this program's file go; code 0
  ByHand,   // ends at once, everything stays for the user's own shortcuts; code 0
  Failure,  // ends at once after its report, everything stays; code 1
};

// The installer's windows, one step at a time: the handlers decide a step's
// outcome once, which ends its message loop.
class WindowStep {
 public:
  // The first decision of a step counts; later ones, as from a window's own
  // end, do not.
  void End(Outcome outcome);
  // Runs the messages until the step ends; after GoOn the next step decides anew.
  Outcome Run(HWND dialogKeysWindow);

 private:
  std::optional<Outcome> decided;
};
