// soak.exe VANTREL [MENUS MOVES RELOADS REFRESHES SUBMENUS CONTEXTS]: a long run of
// the tray program. Starts it, warms every path once, then opens and
// dismisses its real menu MENUS times, moves the pointer over its icon MOVES
// times, reloads changed settings ("Amended") RELOADS times while its
// configuration poll changes the icon ("NewIcon") in the same seconds, and
// chooses "Refresh Menu" REFRESHES times. With subfolder menus switched on in
// its settings, it opens the first favourite's submenu and the first
// subfolder's submenu in it SUBMENUS times (0 unless given), closing them. With context
// menus switched on too, it opens the shell's context menu on that first subfolder with the
// Applications key CONTEXTS times (0 unless given), and dismisses it. Prints the USER, GDI and
// handle counts before and after, and a mark=NAME line at each point where the caller reads the
// private memory from the host; it then waits for NAME.read beside this tool.
// Ends the program by WM_CLOSE.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Clock.h"
#include "Driving.h"
#include "FileNames.h"
#include "Handles.h"
#include "ToolSupport.h"
#include "TrayWindow.h"
#include "frmConfigIds.h"

namespace {

constexpr double kPatienceMs = 20000;
// Counted from the bottom of the menu, where the first Up lands.
constexpr int kUpsToConfiguration = 4;
constexpr int kUpsToRefresh = 5;

int Fail(const char* what) {
  std::fprintf(stderr, "soak: %s\n", what);
  return 1;
}

bool FileThere(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteFileText(const std::string& path, const std::string& text) {
  UniqueFile file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// Wine counts neither handles nor USER and GDI objects for a process (all
// 0), so the handles are found by trying each value, and the windows among
// the USER objects by walking them.
DWORD HandlesFound(HANDLE process) {
  DWORD found = 0;
  for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
    HANDLE copy = nullptr;
    if (DuplicateHandle(process, reinterpret_cast<HANDLE>(value), GetCurrentProcess(), &copy, 0,
                        FALSE, DUPLICATE_SAME_ACCESS)) {
      CloseHandle(copy);
      ++found;
    }
  }
  return found;
}

struct WindowCount {
  DWORD pid;
  DWORD count = 0;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM counting) {
  auto* windows = reinterpret_cast<WindowCount*>(counting);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == windows->pid) ++windows->count;
  EnumChildWindows(window, CountWindow, counting);
  return TRUE;
}

DWORD WindowsOf(DWORD pid) {
  WindowCount windows{pid};
  EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&windows));
  for (HWND only = FindWindowExA(HWND_MESSAGE, nullptr, nullptr, nullptr); only;
       only = FindWindowExA(HWND_MESSAGE, only, nullptr, nullptr)) {
    CountWindow(only, reinterpret_cast<LPARAM>(&windows));
  }
  return windows.count;
}

// The tray program's own figures, and the host's private memory through the
// caller, which answers each mark by creating NAME.read.
void Report(HANDLE process, DWORD pid, const char* name) {
  DWORD handles = 0;
  GetProcessHandleCount(process, &handles);
  std::printf("%s_user=%lu\n", name, GetGuiResources(process, GR_USEROBJECTS));
  std::printf("%s_gdi=%lu\n", name, GetGuiResources(process, GR_GDIOBJECTS));
  std::printf("%s_handles=%lu\n", name, handles);
  std::printf("%s_handles_found=%lu\n", name, HandlesFound(process));
  std::printf("%s_windows=%lu\n", name, WindowsOf(pid));
  std::printf("mark=%s\n", name);
  std::fflush(stdout);
  const std::string answer = BesideModule(nullptr, name) + ".read";
  WaitFor([&] { return FileThere(answer); }, kPatienceMs, 10);
  DeleteFileA(answer.c_str());
}

class Soak {
 public:
  Soak(HWND hidden, std::string folder) : hidden_(hidden), folder_(std::move(folder)) {}

  // A right click, the menu on screen, then the keys: Escape dismisses it,
  // ups and Return choose an entry counted from the bottom.
  bool Menu(int ups) const {
    PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    if (!WaitFor([&] { return (menu = VisibleMenuWindow()) != nullptr; }, 5000, 0)) return false;
    if (ups == 0) {
      PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
      for (int i = 0; i < ups; ++i) PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
      PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
    }
    if (!WaitFor([] { return VisibleMenuWindow() == nullptr; }, 5000, 0)) return false;
    // The tray program has left its menu code once it answers again.
    return Settled();
  }

  // The keys walk in as a user would: Home selects the first favourite and
  // Right opens its submenu; Home, Down and Right there open the first
  // subfolder's, after "Open". A submenu is shown once filled.
  bool Submenus() const {
    PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    if (!WaitFor([&] { return (menu = VisibleMenuWindow()) != nullptr; }, 5000, 0)) return false;
    for (const std::size_t shown : {2u, 3u}) {
      PostMessageA(menu, WM_KEYDOWN, VK_HOME, 0);
      if (shown == 3) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
      if (!WaitFor([&] { return VisibleMenuWindows().size() == shown; }, 5000, 0)) return false;
    }
    for (int i = 0; i < 3; ++i) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    // The menu's windows all go once it has closed.
    if (!WaitFor([&] { return !IsWindow(menu); }, 5000, 0)) return false;
    return Settled();
  }

  // Home and Right open the first favourite's submenu, Down selects its first
  // subfolder, the Applications key asks for its context menu; Esc closes it
  // (under Wine with the menus beneath), the rest of the menu after it.
  bool ContextMenu() const {
    PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    if (!WaitFor([&] { return (menu = VisibleMenuWindow()) != nullptr; }, 5000, 0)) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_HOME, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
    if (!WaitFor([&] { return VisibleMenuWindows().size() == 2; }, 5000, 0)) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(menu, WM_KEYDOWN, VK_APPS, 0);
    if (!WaitFor([&] { return VisibleMenuWindows().size() == 3; }, 5000, 0)) return false;
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    if (!WaitFor([&] { return VisibleMenuWindows().size() < 3; }, 5000, 0)) return false;
    for (int i = 0; i < 2 && IsWindow(menu); ++i) PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    if (!WaitFor([&] { return !IsWindow(menu); }, 5000, 0)) return false;
    return Settled();
  }

  bool Move() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hidden_, kTrayCallbackMessage, 1, WM_MOUSEMOVE, SMTO_BLOCK, 5000,
                               &result) != 0;
  }

  // "Configuration ..." starts the poll and the companion's window, which is
  // ended at once: without it no "KillTimer" comes, so the poll stays on.
  bool StartPoll(DWORD trayPid) const {
    if (!Menu(kUpsToConfiguration)) return false;
    HWND config = nullptr;
    if (!WaitFor(
            [&] {
              config = FindWindowA(config_ids::kWindowClass, nullptr);
              DWORD owner = 0;
              if (config) GetWindowThreadProcessId(config, &owner);
              return config && owner != trayPid;
            },
            kPatienceMs)) {
      return false;
    }
    DWORD companionPid = 0;
    GetWindowThreadProcessId(config, &companionPid);
    Running companion(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, companionPid));
    TerminateProcess(companion.get(), 0);
    return companion.EndsWithin(10000);
  }

  // One reload and one icon change: the reload blocks the program for about
  // a second, after which the overdue poll reads the icon at once.
  bool ReloadAndChangeIcon(int round) const {
    const std::string newIcon = Side(files::kNewIcon);
    const std::string amended = Side(files::kAmended);
    if (!WriteFileText(newIcon, round % 2 ? "1\r\n" : "2\r\n") || !WriteFileText(amended, "")) {
      return false;
    }
    PostMessageA(hidden_, kTrayCallbackMessage, 1, WM_MOUSEMOVE);
    return WaitFor([&] { return !FileThere(amended) && !FileThere(newIcon); }, 5000, 5);
  }

  bool StopPoll() const {
    const std::string killTimer = Side(files::kKillTimer);
    return WriteFileText(killTimer, "") && WaitFor([&] { return !FileThere(killTimer); }, 5000, 5);
  }

  bool Settled() const {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hidden_, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result) != 0;
  }

 private:
  std::string Side(const char* name) const { return folder_ + "\\" + name; }

  HWND hidden_;
  std::string folder_;
};

template <typename Step>
bool Repeat(const char* what, int times, Step step) {
  const double start = Now();
  for (int i = 0; i < times; ++i) {
    if (!step(i)) {
      std::fprintf(stderr, "soak: %s failed at %d of %d\n", what, i + 1, times);
      return false;
    }
  }
  std::printf("%s=%d\n%s_s=%.1f\n", what, times, what, (Now() - start) / 1000.0);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    return Fail("usage: soak VANTREL [MENUS MOVES RELOADS REFRESHES SUBMENUS CONTEXTS]");
  }
  const std::string program = argv[1];
  const auto count = [&](int i, int fallback) {
    return argc > i ? std::max(0, std::atoi(argv[i])) : fallback;
  };
  const int menus = count(2, 2000);
  const int moves = count(3, 10000);
  const int reloads = count(4, 200);
  const int refreshes = count(5, 200);
  const int submenus = count(6, 0);
  const int contexts = count(7, 0);
  const std::string folder = program.substr(0, program.find_last_of('\\'));

  const Started started = StartInItsFolder(program);
  if (!started.process) return Fail("cannot start the tray program");
  Running tray(started.process);
  HWND hidden = nullptr;
  if (!WaitFor([&] { return (hidden = WindowOfProcess(started.id, kTrayWindowClass)); },
               kPatienceMs)) {
    return Fail("no tray window within 20 s");
  }
  // The menu pops up at the pointer, and the submenus open beside it, never
  // under it, where they would hear the pointer.
  MovePointer({200, 100});
  const Soak soak(hidden, folder);
  Sleep(1000);  // the start-up and its "Start" request are over
  Report(tray.get(), started.id, "start");

  // Every path once, so that what is made on first use and kept is not
  // counted as growth.
  if (!soak.Menu(0) || !soak.Move() || !soak.StartPoll(started.id) ||
      !soak.ReloadAndChangeIcon(0) || !soak.Menu(kUpsToRefresh) ||
      (submenus > 0 && !soak.Submenus()) || (contexts > 0 && !soak.ContextMenu()) ||
      !soak.Settled()) {
    return Fail("the warm-up failed");
  }
  Report(tray.get(), started.id, "before");

  if (!Repeat("menus", menus, [&](int) { return soak.Menu(0); }) ||
      !Repeat("moves", moves, [&](int) { return soak.Move(); }) ||
      !Repeat("reloads_with_icon_changes", reloads,
              [&](int i) { return soak.ReloadAndChangeIcon(i + 1); }) ||
      !Repeat("refreshes", refreshes, [&](int) { return soak.Menu(kUpsToRefresh); }) ||
      !Repeat("submenus", submenus, [&](int) { return soak.Submenus(); }) ||
      !Repeat("context_menus", contexts, [&](int) { return soak.ContextMenu(); }) ||
      !soak.StopPoll() || !soak.Settled()) {
    return Fail("the soak stopped");
  }
  Sleep(500);
  Report(tray.get(), started.id, "after");

  PostMessageA(hidden, WM_CLOSE, 0, 0);
  if (!tray.EndsWithin(10000)) return Fail("the tray program did not end");
  return 0;
}
