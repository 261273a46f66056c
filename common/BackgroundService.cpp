#include "BackgroundService.h"

#include <deque>
#include <string>
#include <utility>

#include "FileChecks.h"
#include "FolderReads.h"

namespace {
// Look-ups need little stack.
constexpr SIZE_T kWorkerStack = 64 * 1024;

class Lock {
 public:
  explicit Lock(CRITICAL_SECTION& section) : section_(section) { EnterCriticalSection(&section_); }
  ~Lock() { LeaveCriticalSection(&section_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  CRITICAL_SECTION& section_;
};
}  // namespace

struct BackgroundService::Job {
  enum Kind { Folder, Program, Read, Label, Icons };
  Job(Kind k, std::string p, char l = 0, bool f = false)
      : kind(k), path(std::move(p)), letter(l), files(f) {}

  Kind kind;
  std::string path;
  char letter;
  bool files;                    // a read: the files too
  unsigned long long since = 0;  // when it was queued, or last given a worker
  // The answer, by kind.
  bool exists = false;
  std::optional<FolderContents> contents;
  std::string label;
  std::vector<IconAsk> asks;
  std::vector<FoundIcon> icons;

  void Run(const Work& work) {
    switch (kind) {
      case Folder:
        exists = work.folderExists(path);
        break;
      case Program:
        exists = work.programExists(path);
        break;
      case Read:
        contents = work.contents(path, files);
        break;
      case Label:
        label = work.driveLabel(letter);
        break;
      case Icons:
        icons = work.icons(asks);
        break;
    }
  }
};

struct BackgroundService::Shared {
  Shared(HWND w, UINT m, Work k) : window(w), message(m), work(std::move(k)) {
    InitializeCriticalSection(&section);
    InitializeConditionVariable(&queued);
  }
  ~Shared() { DeleteCriticalSection(&section); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  const HWND window;
  const UINT message;
  const Work work;
  CRITICAL_SECTION section;
  CONDITION_VARIABLE queued;  // a look-up came, or a ready worker may end
  // Guarded by section:
  std::deque<std::unique_ptr<Job>> queue;
  std::deque<std::unique_ptr<Job>> done;
  int workers = 0;
  bool keepReady = false;  // one worker waits for look-ups instead of ending
  int ready = 0;           // workers waiting so
  bool closed = false;     // the service is gone: nothing more to do or post
};

namespace {
using Shared = BackgroundService::Shared;

// How often a ready worker looks whether its window is still there.
constexpr DWORD kReadyCheckMs = 1000;

DWORD WINAPI WorkerLoop(void* parameter) {
  // Each worker owns a share of the state, so the service may go first.
  const std::unique_ptr<std::shared_ptr<Shared>> owned(
      static_cast<std::shared_ptr<Shared>*>(parameter));
  Shared& shared = **owned;
  for (;;) {
    decltype(shared.queue)::value_type job;
    {
      const Lock lock(shared.section);
      // A window that is gone takes no more answers: what waits is dropped.
      if (!shared.closed && !IsWindow(shared.window)) shared.queue.clear();
      while (shared.queue.empty() && shared.keepReady && shared.ready == 0 && !shared.closed &&
             IsWindow(shared.window)) {
        ++shared.ready;
        SleepConditionVariableCS(&shared.queued, &shared.section, kReadyCheckMs);
        --shared.ready;
      }
      if (shared.closed || shared.queue.empty()) {
        --shared.workers;
        return 0;
      }
      job = std::move(shared.queue.front());
      shared.queue.pop_front();
    }
    job->Run(shared.work);
    const Lock lock(shared.section);
    if (shared.closed) continue;
    shared.done.push_back(std::move(job));
    PostMessageW(shared.window, shared.message, 0, 0);
  }
}

// The worker is made outside the lock; false when it could not be.
bool MakeWorker(const std::shared_ptr<Shared>& shared) {
  auto* share = new std::shared_ptr<Shared>(shared);
  const HANDLE thread = CreateThread(nullptr, kWorkerStack, WorkerLoop, share,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    delete share;
    return false;
  }
  CloseHandle(thread);
  return true;
}
}  // namespace

BackgroundService::Work BackgroundService::FileSystemWork() {
  return {FileOrFolderExists, FileExists, ReadContents, VolumeLabel};
}

BackgroundService::BackgroundService(HWND window, UINT message, Answers& answers, Work work,
                                     std::function<unsigned long long()> clock)
    : window_(window),
      message_(message),
      answers_(answers),
      clock_(std::move(clock)),
      shared_(std::make_shared<Shared>(window, message, std::move(work))) {}

BackgroundService::~BackgroundService() {
  {
    const Lock lock(shared_->section);
    shared_->closed = true;
    shared_->queue.clear();
    shared_->done.clear();
  }
  WakeAllConditionVariable(&shared_->queued);
  if (ticking_) KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
}

void BackgroundService::CheckFolder(const std::string& path) {
  if (folders_.Ask(path, clock_())) Start(std::make_unique<Job>(Job::Folder, path));
  Watch();
}

void BackgroundService::CheckProgram(const std::string& path) {
  if (programs_.Ask(path, clock_())) Start(std::make_unique<Job>(Job::Program, path));
  Watch();
}

void BackgroundService::ReadFolder(const std::string& folder, bool files) {
  if (reads_.Ask(folder, clock_())) Start(std::make_unique<Job>(Job::Read, folder, 0, files));
  Watch();
}

void BackgroundService::ReadDriveLabel(char letter) {
  Start(std::make_unique<Job>(Job::Label, std::string(), letter));
  Watch();
}

void BackgroundService::FindIcons(std::vector<IconAsk> asks) {
  if (!shared_->work.icons || asks.empty()) return;
  auto job = std::make_unique<Job>(Job::Icons, std::string());
  job->asks = std::move(asks);
  Start(std::move(job));
  Watch();
}

void BackgroundService::KeepWorkerReady(bool keep) {
  {
    const Lock lock(shared_->section);
    shared_->keepReady = keep;
    if (!keep || shared_->workers > 0) {
      WakeAllConditionVariable(&shared_->queued);
      return;
    }
    ++shared_->workers;
  }
  if (!MakeWorker(shared_)) {
    const Lock lock(shared_->section);
    --shared_->workers;
  }
}

void BackgroundService::Start(std::unique_ptr<Job> job) {
  job->since = clock_();
  {
    const Lock lock(shared_->section);
    shared_->queue.push_back(std::move(job));
    WakeConditionVariable(&shared_->queued);
    if (shared_->workers > 0) return;
    ++shared_->workers;
  }
  if (!MakeWorker(shared_)) {
    const Lock lock(shared_->section);
    --shared_->workers;  // the next tick tries again
  }
}

bool BackgroundService::OnMessage(UINT message, WPARAM wParam) {
  if (message == WM_TIMER && wParam == reinterpret_cast<UINT_PTR>(this)) {
    Tick();
    return true;
  }
  if (message != message_) return false;
  // One at a time: an answer's call may run a message loop that brings the
  // next message here.
  for (;;) {
    std::unique_ptr<Job> job;
    {
      const Lock lock(shared_->section);
      if (shared_->done.empty()) break;
      job = std::move(shared_->done.front());
      shared_->done.pop_front();
    }
    Deliver(*job);
    answers_.AnswersGiven();
  }
  Watch();
  return true;
}

void BackgroundService::WaitUntil(const std::function<bool()>& done) {
  unsigned long long ticked = clock_();
  while (!done() && IsWindow(window_)) {
    MSG answer;
    if (PeekMessageW(&answer, window_, message_, message_, PM_REMOVE)) {
      OnMessage(answer.message, answer.wParam);
      continue;
    }
    if (clock_() - ticked >= kTickMs) {
      ticked = clock_();
      Tick();
      continue;
    }
    // Woken by a posted or sent message; sent ones are answered by the next look.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_POSTMESSAGE | QS_SENDMESSAGE);
  }
}

void BackgroundService::Deliver(Job& job) {
  switch (job.kind) {
    case Job::Folder:
      folders_.Answer(job.path, job.exists);
      answers_.FolderChecked(job.path, job.exists);
      break;
    case Job::Program:
      programs_.Answer(job.path, job.exists);
      answers_.ProgramChecked(job.path);
      break;
    case Job::Read:
      // Listings are many and change: none is kept.
      reads_.Forget(job.path);
      (listings_ ? *listings_ : answers_).FolderRead(job.path, job.contents);
      break;
    case Job::Label:
      answers_.DriveLabelRead(job.letter, job.label);
      break;
    case Job::Icons:
      (listings_ ? *listings_ : answers_).IconsFound(job.asks, job.icons);
      break;
  }
}

void BackgroundService::Tick() {
  // Every check past its deadline is "cannot be examined" before any is told.
  const unsigned long long now = clock_();
  const std::vector<std::string> folders = folders_.Expire(now);
  const std::vector<std::string> programs = programs_.Expire(now);
  const std::vector<std::string> reads = reads_.Expire(now);
  for (const std::string& path : folders) answers_.FolderChecked(path, false);
  for (const std::string& path : programs) answers_.ProgramChecked(path);
  for (const std::string& path : reads) (listings_ ? *listings_ : answers_).FolderReadLate(path);
  if (!folders.empty() || !programs.empty() || !reads.empty()) answers_.AnswersGiven();
  bool another = false;
  {
    const Lock lock(shared_->section);
    if (!shared_->queue.empty() && shared_->workers < kMaxWorkers) {
      Job& oldest = *shared_->queue.front();
      if (shared_->workers == 0 || clock_() - oldest.since >= kStuckMs) {
        oldest.since = clock_();  // one more worker for it, not one a tick
        ++shared_->workers;
        another = true;
      }
    }
  }
  if (another && !MakeWorker(shared_)) {
    const Lock lock(shared_->section);
    --shared_->workers;
  }
  Watch();
}

// The service ticks only while something waits.
void BackgroundService::Watch() {
  bool queued = false;
  {
    const Lock lock(shared_->section);
    queued = !shared_->queue.empty();
  }
  const bool wanted =
      queued || folders_.AnyPending() || programs_.AnyPending() || reads_.AnyPending();
  const UINT_PTR id = reinterpret_cast<UINT_PTR>(this);
  if (wanted && !ticking_) ticking_ = SetTimer(window_, id, kTickMs, nullptr) != 0;
  if (!wanted && ticking_) {
    KillTimer(window_, id);
    ticking_ = false;
  }
}
