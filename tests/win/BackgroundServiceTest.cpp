#include "BackgroundService.h"

#include <gtest/gtest.h>

#include "Wide.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tlhelp32.h>

#include "Handles.h"
#include "TempFolder.h"

namespace {
constexpr UINT kAnswer = WM_APP + 1;
// A stand-in look-up that hangs is let go by its test, or gives up after this.
constexpr DWORD kHangMs = 20000;

struct Window {
  Window()
      : handle(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                               nullptr)) {}
  ~Window() {
    if (handle != nullptr) DestroyWindow(handle);
  }
  void Destroy() {
    DestroyWindow(handle);
    handle = nullptr;
  }
  HWND handle;
};

// Every answer as it is handed to the window, in one list.
struct Recorded : BackgroundService::Answers {
  std::vector<std::pair<std::string, bool>> folders;
  std::vector<std::string> programs;
  std::vector<std::pair<std::string, std::optional<std::vector<std::string>>>> reads;
  std::vector<std::string> late;
  std::vector<std::pair<char, std::string>> labels;
  std::vector<std::string> order;  // every answer's path, or letter

  void FolderChecked(const std::string& path, bool exists) override {
    folders.emplace_back(path, exists);
    order.push_back(path);
  }
  void ProgramChecked(const std::string& path) override {
    programs.push_back(path);
    order.push_back(path);
  }
  void FolderRead(const std::string& folder,
                  const std::optional<FolderContents>& contents) override {
    reads.emplace_back(folder, contents ? std::optional(contents->folders) : std::nullopt);
    order.push_back(folder);
  }
  void FolderReadLate(const std::string& folder) override { late.push_back(folder); }
  void DriveLabelRead(char letter, const std::string& label) override {
    labels.emplace_back(letter, label);
    order.push_back(std::string(1, letter));
  }
};

// Runs the window's messages through the service until `done` or the limit.
template <typename Done>
bool Pump(BackgroundService& service, HWND window, DWORD limitMs, Done done) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    MSG message;
    if (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
      service.OnMessage(message.message, message.wParam);
    } else {
      Sleep(5);
    }
  }
  return true;
}

// Work that waits for its event: a look-up on a share that hangs. Counts the
// look-ups that started.
struct Hanging {
  UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::shared_ptr<std::atomic<int>> started = std::make_shared<std::atomic<int>>(0);

  BackgroundService::Work Work() const {
    BackgroundService::Work work = BackgroundService::FileSystemWork();
    const HANDLE event = release.get();
    const auto count = started;
    work.folderExists = [event, count](const std::string& path) {
      ++*count;
      if (path.find("hang") != std::string::npos) WaitForSingleObject(event, kHangMs);
      return true;
    };
    return work;
  }
};

// The same paths as a favourite's folder and as the browser's program: a
// folder check takes files too, a program check files only.
TEST(BackgroundService, ChecksComeBackWithTheirAnswers) {
  const TempFolder root;
  const std::string folder = root / "Present";
  CreateDirectoryW(LongPath(folder).c_str(), nullptr);
  const std::string unicode = root / u8"\u0424\u0430\u0439\u043b\u044b";
  CreateDirectoryW(LongPath(unicode).c_str(), nullptr);
  const std::string file = root / "Present\\browse.exe";
  CloseHandle(CreateFileW(Wide(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
  const struct {
    std::string path;
    bool folder;
    bool program;
  } cases[] = {
      {folder, true, false},
      {"  " + folder + "  ", true, false},
      {file, true, true},
      {root / "Gone", false, false},
      {root / "Present\\gone.exe", false, false},
      {root.path() + "\\", true, false},
      {root / "Pres*", false, false},
      {"Q:\\nothing", false, false},
      {unicode, true, false},
      {root / "Pr?sent", false, false},
  };
  const Window window;
  Recorded answers;
  BackgroundService service(window.handle, kAnswer, answers);
  for (const auto& c : cases) {
    service.CheckFolder(c.path);
    service.CheckProgram(c.path);
  }
  const std::size_t count = std::size(cases);
  ASSERT_TRUE(Pump(service, window.handle, 10000, [&] {
    return answers.folders.size() == count && answers.programs.size() == count;
  }));
  for (const auto& c : cases) {
    EXPECT_EQ(service.Folders().Of(c.path).state, CheckState::Answered) << c.path;
    EXPECT_EQ(service.Folders().Of(c.path).exists, c.folder) << c.path;
    EXPECT_EQ(service.Programs().Of(c.path).exists, c.program) << c.path;
  }
  // An empty path is missing at once, with no look-up and no call.
  service.CheckFolder("");
  EXPECT_EQ(service.Folders().Of("").state, CheckState::Answered);
  EXPECT_FALSE(service.Folders().Of("").exists);
  EXPECT_EQ(answers.folders.size(), count);
}

TEST(BackgroundService, ReadsAndLabelsComeBackTyped) {
  const TempFolder root;
  for (const char* name : {"b", "a", "c.txt"}) {
    CreateDirectoryW(LongPath(root / name).c_str(), nullptr);
  }
  const Window window;
  Recorded answers;
  BackgroundService service(window.handle, kAnswer, answers);
  service.ReadFolder(root.path());
  service.ReadFolder(root / "Gone");
  service.ReadDriveLabel('c');
  ASSERT_TRUE(Pump(service, window.handle, 10000,
                   [&] { return answers.reads.size() == 2 && answers.labels.size() == 1; }));
  std::vector<std::string> names = answers.reads[0].second.value_or(std::vector<std::string>{});
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c.txt"}));
  EXPECT_FALSE(answers.reads[1].second.has_value());
  wchar_t label[MAX_PATH + 1] = {};
  GetVolumeInformationW(L"C:\\", label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(answers.labels[0], std::make_pair('c', Utf8(label)));
}

TEST(BackgroundService, ALookUpThatHangsHoldsUpNoOtherAndAnswersLate) {
  const TempFolder root;
  const Window window;
  Recorded answers;
  Hanging hanging;
  BackgroundService service(window.handle, kAnswer, answers, hanging.Work());
  service.CheckFolder("X:\\hang");
  service.CheckFolder(root.path());
  ASSERT_TRUE(Pump(service, window.handle, 5000, [&] { return !answers.order.empty(); }));
  EXPECT_EQ(answers.order[0], root.path());
  // Past its deadline the hanging check is "cannot be examined", and another
  // check of the path is answered so at once, with no second look-up.
  ASSERT_TRUE(Pump(service, window.handle, kFolderCheckDeadlineMs + 5000,
                   [&] { return answers.folders.size() == 2; }));
  EXPECT_EQ(answers.folders[1], std::make_pair(std::string("X:\\hang"), false));
  service.CheckFolder("X:\\hang");
  EXPECT_EQ(service.Folders().Of("X:\\hang").state, CheckState::Answered);
  EXPECT_EQ(hanging.started->load(), 2);
  // Its real answer still comes, and counts.
  SetEvent(hanging.release.get());
  ASSERT_TRUE(Pump(service, window.handle, 5000, [&] { return answers.folders.size() == 3; }));
  EXPECT_EQ(answers.folders[2], std::make_pair(std::string("X:\\hang"), true));
  EXPECT_TRUE(service.Folders().Of("X:\\hang").exists);
}

// Asked again while it hangs, a read waits on the same look-up once more.
TEST(BackgroundService, AReadAskedAgainWhileItHangsWaitsAgain) {
  const Window window;
  Recorded answers;
  Hanging hanging;
  BackgroundService::Work work = hanging.Work();
  const HANDLE event = hanging.release.get();
  const auto count = hanging.started;
  work.contents = [event, count](const std::string&, bool) {
    ++*count;
    WaitForSingleObject(event, kHangMs);
    return std::optional<FolderContents>(FolderContents{{"in"}, {}});
  };
  BackgroundService service(window.handle, kAnswer, answers, work);
  service.ReadFolder("X:\\");
  ASSERT_TRUE(Pump(service, window.handle, kFolderCheckDeadlineMs + 5000,
                   [&] { return answers.late.size() == 1; }));
  service.ReadFolder("X:\\");
  ASSERT_TRUE(Pump(service, window.handle, kFolderCheckDeadlineMs + 5000,
                   [&] { return answers.late.size() == 2; }));
  EXPECT_EQ(count->load(), 1);
  SetEvent(event);
  ASSERT_TRUE(Pump(service, window.handle, 5000, [&] { return answers.reads.size() == 1; }));
  EXPECT_EQ(answers.reads[0].first, "X:\\");
}

// Whichever goes first, and both while a worker hangs: the look-up under way
// ends without a call or a message, and the one queued behind it never starts.
TEST(BackgroundService, WhatGoesFirstLeavesNothingRunningOrPosted) {
  enum Goes { WindowFirst, ServiceFirst, BothWhileItHangs };
  for (const Goes goes : {WindowFirst, ServiceFirst, BothWhileItHangs}) {
    Hanging hanging;
    Window window;
    Recorded answers;
    auto service =
        std::make_unique<BackgroundService>(window.handle, kAnswer, answers, hanging.Work());
    service->CheckFolder("X:\\hang");
    ASSERT_TRUE(Pump(*service, window.handle, 5000, [&] { return hanging.started->load() == 1; }));
    service->CheckFolder("Y:\\queued");  // no second worker before kStuckMs
    const HWND handle = window.handle;
    if (goes != ServiceFirst) window.Destroy();
    if (goes != WindowFirst) service.reset();
    SetEvent(hanging.release.get());
    Sleep(500);
    EXPECT_EQ(hanging.started->load(), 1) << goes;
    EXPECT_TRUE(answers.order.empty()) << goes;
    MSG message;
    EXPECT_FALSE(IsWindow(handle) && PeekMessageW(&message, handle, kAnswer, kAnswer, PM_REMOVE))
        << goes;
  }
}

int ThreadsOfThisProcess() {
  const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  int count = 0;
  for (BOOL more = Thread32First(snapshot.get(), &thread); more;
       more = Thread32Next(snapshot.get(), &thread)) {
    if (thread.th32OwnerProcessID == GetCurrentProcessId()) ++count;
  }
  return count;
}

template <typename Done>
bool Within(DWORD limitMs, Done done) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  while (!done()) {
    if (GetTickCount64() >= end) return false;
    Sleep(10);
  }
  return true;
}

// An open menu keeps one worker ready: every listing is answered by it,
// none waits for a thread to be made, and it ends once let go, or with the
// service.
TEST(BackgroundService, AWorkerKeptReadyAnswersEveryReadAndEndsWhenLetGo) {
  const TempFolder root;
  CreateDirectoryW(LongPath(root / "Sub").c_str(), nullptr);
  for (const bool letGo : {true, false}) {
    Window window;
    Recorded answers;
    auto service = std::make_unique<BackgroundService>(window.handle, kAnswer, answers);
    const int before = ThreadsOfThisProcess();
    service->KeepWorkerReady(true);
    ASSERT_TRUE(Within(5000, [&] { return ThreadsOfThisProcess() == before + 1; }));
    for (std::size_t n = 1; n <= 3; ++n) {
      service->ReadFolder(n % 2 ? root.path() : root / "Sub");
      ASSERT_TRUE(Pump(*service, window.handle, 5000, [&] { return answers.reads.size() == n; }));
      Sleep(100);
      EXPECT_EQ(ThreadsOfThisProcess(), before + 1) << n;
    }
    EXPECT_EQ(answers.reads[0].second, std::vector<std::string>{"Sub"});
    if (letGo) {
      service->KeepWorkerReady(false);
    } else {
      service.reset();
    }
    EXPECT_TRUE(Within(5000, [&] { return ThreadsOfThisProcess() == before; })) << letGo;
  }
}
}  // namespace
