#include "Lookups.h"

#include <deque>
#include <string>

#include "FileChecks.h"
#include "TextRules.h"
#include "Wide.h"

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

struct Queued {
  std::unique_ptr<LookupJob> job;
  ULONGLONG since;
};
}  // namespace

struct Lookups::Shared {
  Shared(HWND w, UINT m) : window(w), message(m) { InitializeCriticalSection(&section); }
  ~Shared() { DeleteCriticalSection(&section); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  const HWND window;
  const UINT message;
  CRITICAL_SECTION section;
  std::deque<Queued> queue;  // guarded by section
  int workers = 0;           // guarded by section
};

namespace {
DWORD WINAPI Work(void* parameter) {
  // Each worker owns a share of the state, so the window may go first.
  const std::unique_ptr<std::shared_ptr<Lookups::Shared>> owned(
      static_cast<std::shared_ptr<Lookups::Shared>*>(parameter));
  Lookups::Shared& shared = **owned;
  for (;;) {
    std::unique_ptr<LookupJob> job;
    {
      const Lock lock(shared.section);
      if (shared.queue.empty()) {
        --shared.workers;
        return 0;
      }
      job = std::move(shared.queue.front().job);
      shared.queue.pop_front();
    }
    job->Run();
    if (PostMessageW(shared.window, shared.message, 0, reinterpret_cast<LPARAM>(job.get()))) {
      job.release();  // the window's now
    }
  }
}

// The worker is made outside the lock; false when it could not be.
bool MakeWorker(const std::shared_ptr<Lookups::Shared>& shared) {
  auto* share = new std::shared_ptr<Lookups::Shared>(shared);
  const HANDLE thread =
      CreateThread(nullptr, kWorkerStack, Work, share, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) {
    delete share;
    return false;
  }
  CloseHandle(thread);
  return true;
}
}  // namespace

Lookups::Lookups(HWND window, UINT message) : shared_(std::make_shared<Shared>(window, message)) {}

void Lookups::Start(std::unique_ptr<LookupJob> job) {
  {
    const Lock lock(shared_->section);
    shared_->queue.push_back({std::move(job), GetTickCount64()});
    if (shared_->workers > 0) return;
    ++shared_->workers;
  }
  if (!MakeWorker(shared_)) {
    const Lock lock(shared_->section);
    --shared_->workers;  // the next Nudge tries again
  }
}

void Lookups::Nudge() {
  {
    const Lock lock(shared_->section);
    if (shared_->queue.empty()) return;
    const ULONGLONG now = GetTickCount64();
    Queued& oldest = shared_->queue.front();
    if (shared_->workers > 0 && now - oldest.since < kStuckMs) return;
    oldest.since = now;  // one more worker for it, not one a call
    ++shared_->workers;
  }
  if (!MakeWorker(shared_)) {
    const Lock lock(shared_->section);
    --shared_->workers;
  }
}

// For a plain path the folder's own attributes answer as its listing would
// (files and hidden or system entries count too). Under Wine a listing that
// waits on a share holds a lock that every other thread's look-up of an
// unknown name then waits for, so the window would wait all the same.
void FolderExistsJob::Run() { exists = FileOrFolderExists(path); }

void ProgramExistsJob::Run() { exists = FileExists(path); }
