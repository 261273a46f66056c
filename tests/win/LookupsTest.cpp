/*
 * Runs look-up jobs on real files and folders under a temporary root and checks the answers they
 * bring back. Each test gives Lookups a message-only window and a message number, starts its jobs,
 * then polls the thread's queue until enough have come back or the time is up. A finished job
 * arrives in the message's lParam, so its path and answer are read from one object.
 */
#include "Lookups.h"

#include <gtest/gtest.h>

#include "Wide.h"

#include <string>
#include <vector>

#include "Handles.h"
#include "TempFolder.h"

namespace {
constexpr UINT kAnswer = WM_APP + 1;

// A job that waits until its event is set: a look-up on a share that hangs.
struct HangingJob : LookupJob {
  explicit HangingJob(HANDLE event) : release(event) {}
  void Run() override { WaitForSingleObject(release, INFINITE); }
  // Borrowed: the test that creates the event also closes it.
  HANDLE release;
};

// The jobs that come back to a message-only window, in order.
std::vector<std::unique_ptr<LookupJob>> Collect(Lookups& lookups, std::size_t count,
                                                DWORD limitMs) {
  std::vector<std::unique_ptr<LookupJob>> done;
  const ULONGLONG end = GetTickCount64() + limitMs;
  // Ends at the count or at the time limit, whichever comes first, so the list can be short;
  // callers check its size before they index it.
  while (done.size() < count && GetTickCount64() < end) {
    MSG message;
    if (PeekMessageW(&message, nullptr, kAnswer, kAnswer, PM_REMOVE)) {
      done.push_back(Lookups::Done(message.lParam));
    } else {
      lookups.Nudge();
      Sleep(10);
    }
  }
  return done;
}

struct Window {
  Window()
      : handle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                               nullptr)) {}
  ~Window() { DestroyWindow(handle); }
  HWND handle;
};

// Checks of the paths come back as messages, each job with its path and answer.
template <typename Job>
void ExpectAnswers(const std::vector<std::pair<std::string, bool>>& cases) {
  const Window window;
  // Declared after the window, so it is destroyed first and the handle it was given stays valid
  // until then.
  Lookups lookups(window.handle, kAnswer);
  for (const auto& [path, exists] : cases) lookups.Start(std::make_unique<Job>(path));
  const auto done = Collect(lookups, cases.size(), 10000);
  ASSERT_EQ(done.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto* check = dynamic_cast<const Job*>(done[i].get());
    ASSERT_NE(check, nullptr);
    // Answers are matched by position, so this holds only while jobs come back in the order they
    // were started.
    EXPECT_EQ(check->path, cases[i].first);
    EXPECT_EQ(check->exists, cases[i].second) << check->path;
  }
}

TEST(Lookups, FolderChecksComeBackAsMessagesWithTheirAnswers) {
  const TempFolder root;
  const std::string folder = root / "Present";
  CreateDirectoryW(LongPath(folder).c_str(), nullptr);
  const std::string unicode = root / u8"\u0424\u0430\u0439\u043b\u044b";
  CreateDirectoryW(LongPath(unicode).c_str(), nullptr);
  const std::string file = root / "file.txt";
  CloseHandle(CreateFileW(Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  // Blanks around a path do not count, and a file passes as well as a folder. Pres* and Pr?sent
  // would both match Present if taken as patterns, so their false answers show that wildcards find
  // nothing.
  ExpectAnswers<FolderExistsJob>({
      {folder, true},
      {"  " + folder + "  ", true},
      {file, true},
      {root / "Gone", false},
      {"", false},
      {root.path() + "\\", true},
      {root / "Pres*", false},
      {"Q:\\nothing", false},
      {unicode, true},
      {root / "Pr?sent", false},
  });
}

// The browser's program: a file is one, a folder none.
TEST(Lookups, ProgramChecksTakeFilesOnly) {
  const TempFolder root;
  const std::string folder = root / "Browse";
  CreateDirectoryW(LongPath(folder).c_str(), nullptr);
  const std::string program = root / "Browse\\browse.exe";
  CloseHandle(
      CreateFileW(Wide(program).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  ExpectAnswers<ProgramExistsJob>({
      {program, true},
      {folder, false},
      {root.path() + "\\", false},
      {root / "Browse\\gone.exe", false},
  });
}

TEST(Lookups, AJobThatHangsHoldsUpNoOther) {
  const TempFolder root;
  const Window window;
  Lookups lookups(window.handle, kAnswer);
  const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  lookups.Start(std::make_unique<HangingJob>(release.get()));
  lookups.Start(std::make_unique<FolderExistsJob>(root.path()));
  // The hanging job was started first and cannot end before SetEvent. If jobs ran one after
  // another, this would wait out its 5000 ms and return an empty list.
  const auto first = Collect(lookups, 1, 5000);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(dynamic_cast<const FolderExistsJob*>(first[0].get()), nullptr);
  SetEvent(release.get());
  const auto second = Collect(lookups, 1, 5000);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(dynamic_cast<const HangingJob*>(second[0].get()), nullptr);
}
}  // namespace
