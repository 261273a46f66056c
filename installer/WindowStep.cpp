#include "WindowStep.h"

#include "Forms.h"

void WindowStep::End(Outcome outcome) {
  if (decided) return;
  decided = outcome;
  PostQuitMessage(0);
}

Outcome WindowStep::Run(HWND dialogKeysWindow) {
  RunMessageLoop(dialogKeysWindow);
  // Only End posts the quit; a loop broken by the system fails the run.
  const Outcome outcome = decided.value_or(Outcome::Failure);
  if (outcome == Outcome::GoOn) decided.reset();
  return outcome;
}
