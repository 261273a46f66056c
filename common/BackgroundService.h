#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FolderChecks.h"
#include "FolderReads.h"
#include "Handles.h"

// The questions a window asks of the file system that may wait on a drive or
// a share that does not answer, answered away from the window's thread so
// that it goes on answering. One look-up per question and path at a time;
// checks have a deadline (FolderChecks); each answer comes back to the
// window's thread as a call on its Answers.
//
// Workers live only while look-ups wait: one is made when they come, and
// another only when the oldest queued look-up has waited kStuckMs, up to
// kMaxWorkers, so a look-up that hangs holds up no other. A worker that hangs
// keeps nothing of the window alive and never holds up the end of the process.
// When the window or the service goes, nothing more is posted to the window
// and no queued look-up starts.
// An icon the shell gave: its place in the system's list, which tells the
// same icon of two paths, and the icon itself, made for its receiver.
struct FoundIcon {
  int index = -1;
  UniqueIcon icon;
};

class BackgroundService {
 public:
  static constexpr unsigned kStuckMs = 200;
  // Far more than a window asks at once: only look-ups that hang fill it.
  static constexpr int kMaxWorkers = 32;
  // How often deadlines and stuck workers are looked at while look-ups wait.
  static constexpr unsigned kTickMs = 100;

  // Called on the window's thread, one answer at a time and in the order the
  // answers came. A check past its deadline is answered "cannot be
  // examined" first; its real answer still comes when the look-up ends.
  class Answers {
   public:
    // exists is false also for "cannot be examined".
    virtual void FolderChecked(const std::string& /*path*/, bool /*exists*/) {}
    // The program check's state is then Program(path).
    virtual void ProgramChecked(const std::string& /*path*/) {}
    // contents is nothing for a folder that cannot be listed.
    virtual void FolderRead(const std::string& /*folder*/,
                            const std::optional<FolderContents>& /*contents*/) {}
    virtual void FolderReadLate(const std::string& /*folder*/) {}
    virtual void DriveLabelRead(char /*letter*/, const std::string& /*label*/) {}
    // By ask; the receiver takes the icons it keeps, the others are let go.
    virtual void IconsFound(const std::vector<IconAsk>& /*asked*/,
                            std::vector<FoundIcon>& /*found*/) {}
    // After each answer, and after all the checks a deadline passed for.
    virtual void AnswersGiven() {}
    virtual ~Answers() = default;
  };

  // How each question is answered; the file system's own by default, a
  // stand-in in tests.
  struct Work {
    std::function<bool(const std::string&)> folderExists;
    std::function<bool(const std::string&)> programExists;
    std::function<std::optional<FolderContents>(const std::string&, bool files)> contents;
    std::function<std::string(char)> driveLabel;
    // None for a program that shows no icons.
    std::function<std::vector<FoundIcon>(const std::vector<IconAsk>&)> icons;
  };
  static Work FileSystemWork();

  // The answers come to window as `message`, which it hands to OnMessage
  // with its timer messages.
  BackgroundService(HWND window, UINT message, Answers& answers, Work work = FileSystemWork(),
                    std::function<unsigned long long()> clock = GetTickCount64);
  ~BackgroundService();
  BackgroundService(const BackgroundService&) = delete;
  BackgroundService& operator=(const BackgroundService&) = delete;

  // A fresh answer is wanted: a look-up starts unless one of the path is
  // under way. An empty path is missing at once, without a look-up.
  void CheckFolder(const std::string& path);
  // The browser's program: a file only, a folder is none.
  void CheckProgram(const std::string& path);
  const FolderChecks& Folders() const { return folders_; }
  const FolderChecks& Programs() const { return programs_; }
  // A read past its deadline is answered FolderReadLate; asked again while
  // it still hangs, it waits on the same look-up until a new deadline. With
  // files, the folder's files are listed too.
  void ReadFolder(const std::string& folder, bool files = false);
  void ReadDriveLabel(char letter);
  // The icons come as IconsFound, to where listings go; no deadline: an
  // entry shows another icon meanwhile.
  void FindIcons(std::vector<IconAsk> asks);

  // While kept, one worker waits for look-ups instead of ending, so that an
  // answer does not wait for a thread to be made: for a menu whose listings
  // are asked as the pointer moves.
  void KeepWorkerReady(bool keep);

  // Listings go to `to` (FolderRead, FolderReadLate) instead of the window's
  // Answers, until it is set back to nothing: an open menu takes its own.
  void SendListingsTo(Answers* to) { listings_ = to; }

  // Inside another modal loop (an open menu's): takes only the service's own
  // answers and looks at deadlines as its tick would, until done() or the
  // window is gone. Input stays queued for that loop; messages sent from
  // elsewhere are answered meanwhile.
  void WaitUntil(const std::function<bool()>& done);

  // True when the message was the service's; its answers are then given.
  bool OnMessage(UINT message, WPARAM wParam);

  struct Shared;  // the queue, shared with the workers

 private:
  struct Job;
  void Start(std::unique_ptr<Job> job);
  void Deliver(Job& job);
  void Tick();
  void Watch();

  HWND window_;
  UINT message_;
  Answers& answers_;
  Work work_;
  std::function<unsigned long long()> clock_;
  FolderChecks folders_{kFolderCheckDeadlineMs};
  FolderChecks programs_{kFolderCheckDeadlineMs};
  FolderChecks reads_{kFolderCheckDeadlineMs, FolderChecks::WhenHung::WaitAgain};
  std::shared_ptr<Shared> shared_;
  bool ticking_ = false;
  Answers* listings_ = nullptr;
};
