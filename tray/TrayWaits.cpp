/*
 * Keeps the actions that wait for folder or program checks and gives them out once their answers
 * are in. The owner adds entries, then calls TakeSettled with the current facts until it returns
 * nothing. Clicks that come during a reload lie in a separate list, which FinishReload hands over
 * whole.
 */
#include "TrayWaits.h"

#include <algorithm>

#include "ClickRules.h"

bool WaitFacts::AnyFavouritePending() const {
  return std::any_of(favouritePaths.begin(), favouritePaths.end(), [this](const std::string& p) {
    return folders.Of(p).state == CheckState::Pending;
  });
}

bool WaitFacts::BrowserPending() const {
  return !browser.empty() && programs.Of(browser).state == CheckState::Pending;
}

namespace {
bool Settled(const Waiting& w, const WaitFacts& facts) {
  switch (w.kind) {
    case Waiting::Click:
      return !facts.BrowserPending();
    case Waiting::Reload:
      return !facts.AnyFavouritePending() && !facts.BrowserPending();
    case Waiting::Menu:
      return !facts.AnyFavouritePending();
    // The other kinds wait for one path. Any state but Pending counts as settled, Unknown
    // included, so a path that was never asked about does not wait forever.
    default:
      return facts.folders.Of(w.path).state != CheckState::Pending;
  }
}
}  // namespace

bool TrayWaits::Any(Waiting::Kind kind) const {
  return std::any_of(waits_.begin(), waits_.end(),
                     [kind](const Waiting& w) { return w.kind == kind; });
}

std::optional<Waiting> TrayWaits::TakeSettled(const WaitFacts& facts) {
  // The search runs in the order of adding, but a later entry overtakes an earlier one whose check
  // is still pending.
  const auto next = std::find_if(waits_.begin(), waits_.end(),
                                 [&facts](const Waiting& w) { return Settled(w, facts); });
  if (next == waits_.end()) return std::nullopt;
  // Copied before the erase, which invalidates the iterator.
  const Waiting settled = *next;
  waits_.erase(next);
  return settled;
}

bool TrayWaits::KeepClick(unsigned mouseMessage, bool fromKeys) {
  // Only Click entries count towards the limit; waiting folders, menus and reloads take no room
  // from them.
  const auto clicks = std::count_if(waits_.begin(), waits_.end(),
                                    [](const Waiting& w) { return w.kind == Waiting::Click; });
  if (static_cast<std::size_t>(clicks) >= kMaxKeptClicks) return false;
  waits_.push_back({Waiting::Click, -1, "", false, mouseMessage, fromKeys});
  return true;
}

void TrayWaits::StartReload(unsigned finder) {
  reloading_ = true;
  finder_ = finder;
  later_.clear();
}

void TrayWaits::KeepDuringReload(unsigned mouseMessage) {
  const bool acts = DecideCallback(mouseMessage) != CallbackAction::Nothing;
  // In a run of messages that ask for nothing only the first is kept: move, move, press, move
  // becomes move, press, move. Pointer moves alone therefore cannot fill the list and crowd out a
  // press.
  const bool moveKept = !later_.empty() && DecideCallback(later_.back()) == CallbackAction::Nothing;
  if ((acts || !moveKept) && later_.size() < kMaxKeptClicks) later_.push_back(mouseMessage);
}

TrayWaits::Reloaded TrayWaits::FinishReload() {
  reloading_ = false;
  Reloaded reloaded{finder_, std::move(later_)};
  later_.clear();
  return reloaded;
}

void TrayWaits::Drop() {
  waits_.clear();
  reloading_ = false;
  later_.clear();
}
