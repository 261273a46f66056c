#include "FolderChecks.h"

#include "TextRules.h"

bool FolderChecks::Ask(const std::string& path, unsigned long long now) {
  PathCheck& check = checks_[path];
  if (TrimBlanks(path).empty()) {
    check.state = CheckState::Answered;
    check.exists = false;
    return false;
  }
  if (check.lookupUnderWay) {
    // Pending: this check joins it. Answered while the look-up still runs:
    // it hangs, and this check is answered as the last one was. A question
    // answered by a fresh wait waits its whole time on it in either case.
    if (whenHung_ == WhenHung::WaitAgain) {
      check.state = CheckState::Pending;
      check.deadline = now + deadlineMs_;
    }
    return false;
  }
  check.state = CheckState::Pending;
  check.lookupUnderWay = true;
  check.deadline = now + deadlineMs_;
  return true;
}

void FolderChecks::Answer(const std::string& path, bool exists) {
  PathCheck& check = checks_[path];
  check.state = CheckState::Answered;
  check.exists = exists;
  check.lookupUnderWay = false;
}

std::vector<std::string> FolderChecks::Expire(unsigned long long now) {
  std::vector<std::string> expired;
  for (auto& [path, check] : checks_) {
    if (check.state == CheckState::Pending && now >= check.deadline) {
      check.state = CheckState::Answered;
      check.exists = false;
      expired.push_back(path);
    }
  }
  return expired;
}

PathCheck FolderChecks::Of(const std::string& path) const {
  const auto found = checks_.find(path);
  return found == checks_.end() ? PathCheck{} : found->second;
}

bool FolderChecks::AnyPending() const {
  for (const auto& [path, check] : checks_) {
    if (check.state == CheckState::Pending) return true;
  }
  return false;
}
