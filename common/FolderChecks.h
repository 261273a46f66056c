#pragma once

#include <map>
#include <string>
#include <vector>

// What a window knows of the existence checks of folders that it runs away
// from its thread, one state per path; no platform calls, the time in
// milliseconds is given.
//
// A check asked for a path starts a look-up unless one is under way. A check
// that gets no answer by its deadline is answered "cannot be examined" (as
// missing); the look-up's real answer, when it comes, still counts. While a
// look-up of a path hangs past its deadline, further checks of that path are
// answered "cannot be examined" at once, so no more look-ups pile up on it. A
// question answered by a fresh wait (WaitAgain) instead joins the look-up
// under way, hanging or not, with a deadline of its own.

// A check not answered in this time counts as "cannot be examined": long
// enough for a slow but living share, short enough for a click.
inline constexpr unsigned kFolderCheckDeadlineMs = 1500;

enum class CheckState { Unknown, Pending, Answered };

struct PathCheck {
  CheckState state = CheckState::Unknown;
  bool exists = false;  // the answer: false also for "cannot be examined"
  bool lookupUnderWay = false;
  unsigned long long deadline = 0;  // while pending
};

class FolderChecks {
 public:
  enum class WhenHung { AnswerAtOnce, WaitAgain };

  explicit FolderChecks(unsigned deadlineMs, WhenHung whenHung = WhenHung::AnswerAtOnce)
      : deadlineMs_(deadlineMs), whenHung_(whenHung) {}

  // A fresh answer is wanted. True when the caller must start a look-up of
  // the path now; otherwise the check joins the look-up under way or is
  // answered at once (an empty path is missing without any look-up).
  bool Ask(const std::string& path, unsigned long long now);

  // A look-up's answer.
  void Answer(const std::string& path, bool exists);

  // A look-up's answer, given on and not kept: the path's next ask looks
  // afresh, as it would after a kept answer.
  void Forget(const std::string& path) { checks_.erase(path); }

  // Checks past their deadline are answered "cannot be examined"; gives
  // their paths.
  std::vector<std::string> Expire(unsigned long long now);

  // The state of a path's check; Unknown for a path never asked.
  PathCheck Of(const std::string& path) const;

  bool AnyPending() const;

 private:
  unsigned deadlineMs_;
  WhenHung whenHung_;
  std::map<std::string, PathCheck> checks_;
};
