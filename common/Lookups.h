#pragma once

#include <windows.h>

#include <memory>
#include <string>

// Work that may wait on the file system (a share that does not answer), done
// away from a window's thread. A job runs on a worker thread and comes back
// to the window, done, as a posted message with the job in lParam (take it
// with Lookups::Done). Workers live only while jobs wait: one is made when
// jobs come, and another only when the oldest queued job has waited
// kStuckMs, so a job that hangs holds up no other. A worker that hangs keeps
// nothing else alive and never holds up the end of the process.
class LookupJob {
 public:
  virtual ~LookupJob() = default;
  virtual void Run() = 0;
};

class Lookups {
 public:
  static constexpr unsigned kStuckMs = 200;

  Lookups(HWND window, UINT message);

  void Start(std::unique_ptr<LookupJob> job);

  // Makes another worker when the oldest queued job has waited kStuckMs;
  // the window calls this from a timer while it waits for answers.
  void Nudge();

  // The job a message of this kind carries, now the receiver's.
  static std::unique_ptr<LookupJob> Done(LPARAM lParam) {
    return std::unique_ptr<LookupJob>(reinterpret_cast<LookupJob*>(lParam));
  }

  struct Shared;  // the queue, shared with the workers

 private:
  std::shared_ptr<Shared> shared_;
};

// The existence check of a folder (FileOrFolderExists), as a job.
struct FolderExistsJob : LookupJob {
  explicit FolderExistsJob(std::string folder) : path(std::move(folder)) {}
  void Run() override;
  std::string path;
  bool exists = false;
};

// The existence check of a program file (FileExists): a folder is none.
struct ProgramExistsJob : LookupJob {
  explicit ProgramExistsJob(std::string program) : path(std::move(program)) {}
  void Run() override;
  std::string path;
  bool exists = false;
};
