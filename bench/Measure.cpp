// measure.exe PROGRAM WINDOWCLASS [--menu | --submenu | --context] [ARGUMENT...]: one
// benchmark run of a tray program under the current desktop. Starts it (with
// the ARGUMENTs, each quoted), times how long its icon takes to appear, reads its private memory
// and CPU time once idle, and with --menu times a right-click callback to the
// menu on screen and the cost of a plain callback. With --submenu it also
// moves the pointer onto the menu's first entry and times it to that entry's
// submenu on screen with its entries, at least half the screen's height of
// them. With --context it then presses the right button on that submenu's
// first subfolder and times its release to the shell's context menu on
// screen. Prints key=value lines; ends the program by WM_CLOSE.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Clock.h"
#include "Driving.h"
#include "ToolSupport.h"
#include "TrayWindow.h"

namespace {

int IconCount() {
  const HWND tray = FindWindowA("__winex11_standalone_tray", nullptr);
  if (!tray || !IsWindowVisible(tray)) return 0;
  int count = 0;
  for (HWND child = GetWindow(tray, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) ++count;
  }
  return count;
}

double CpuMs(HANDLE process) {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(process, &created, &ended, &kernel, &user);
  const auto ms = [](const FILETIME& t) {
    return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
  };
  return ms(kernel) + ms(user);
}

int Fail(const char* what) {
  std::fprintf(stderr, "measure: %s\n", what);
  return 1;
}

// Time from the pointer coming onto the open menu's first entry to its
// submenu shown, or a negative number when it did not show in time.
double PointToSubmenu(HWND menu) {
  RECT shown{};
  GetWindowRect(menu, &shown);
  const double pointed = Now();
  MovePointer({shown.left + 40, shown.top + 12});
  const LONG tall = GetSystemMetrics(SM_CYSCREEN) / 2;
  const bool opened = WaitFor(
      [&] {
        for (const HWND window : VisibleMenuWindows()) {
          RECT place{};
          if (window != menu && GetWindowRect(window, &place) && place.bottom - place.top >= tall) {
            return true;
          }
        }
        return false;
      },
      5000, 0);
  return opened ? Now() - pointed : -1;
}

void RightButton(DWORD flag) {
  INPUT press{};
  press.type = INPUT_MOUSE;
  press.mi.dwFlags = flag;
  SendInput(1, &press, sizeof press);
}

// Time from the right button's release on the submenu's first subfolder to
// a menu shown that was not before, or a negative number. The submenu of 500
// is taller than the screen: under Wine it scrolls, and its first subfolder
// lies below its border (3 pixels), its scroll arrow (14), "Open" (17) and a
// separator (9), measured.
double RightClickToContextMenu() {
  const std::vector<HWND> before = VisibleMenuWindows();
  RECT submenu{};
  GetWindowRect(before.back(), &submenu);
  MovePointer({submenu.left + 40, submenu.top + 3 + 14 + 17 + 9 + 8});
  Sleep(200);
  RightButton(MOUSEEVENTF_RIGHTDOWN);
  // The press opens the subfolder's own submenu: that is not the context menu.
  Sleep(300);
  const std::vector<HWND> pressed = VisibleMenuWindows();
  const double released = Now();
  RightButton(MOUSEEVENTF_RIGHTUP);
  const bool shown = WaitFor(
      [&] {
        for (const HWND window : VisibleMenuWindows()) {
          if (std::find(pressed.begin(), pressed.end(), window) == pressed.end()) return true;
        }
        return false;
      },
      5000, 0);
  return shown ? Now() - released : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    return Fail(
        "usage: measure PROGRAM WINDOWCLASS [--menu | --submenu | --context] [ARGUMENT...]");
  }
  const std::string program = argv[1];
  const std::string mode = argc > 3 ? argv[3] : "";
  const bool context = mode == "--context";
  const bool submenu = context || mode == "--submenu";
  const bool menu = submenu || mode == "--menu";

  const int iconsBefore = IconCount();
  const double launched = Now();
  std::string arguments;
  for (int i = 4; i < argc; ++i) arguments += (i > 4 ? " \"" : "\"") + std::string(argv[i]) + "\"";
  const Started started = StartInItsFolder(program, arguments);
  if (!started.process) return Fail("cannot start the program");
  UniqueHandle process(started.process);
  while (IconCount() <= iconsBefore) {
    if (Now() - launched > 20000) return Fail("no icon within 20 s");
    Sleep(1);
  }
  std::printf("startup_ms=%.1f\n", Now() - launched);

  HWND window = nullptr;
  while (!(window = FindWindowA(argv[2], nullptr))) {
    if (Now() - launched > 20000) return Fail("no window of that class");
    Sleep(1);
  }

  // Idle: nothing happens for two seconds; a timer would show as CPU time.
  Sleep(1000);
  const double cpuBefore = CpuMs(process.get());
  Sleep(2000);
  std::printf("idle_cpu_ms=%.1f\n", CpuMs(process.get()) - cpuBefore);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  std::printf("working_set_kb=%.0f\n", memory.WorkingSetSize / 1024.0);
  // Wine does not count private memory; the script reads it from the host
  // system meanwhile.
  std::printf("idle_now=1\n");
  std::fflush(stdout);
  Sleep(1500);

  if (menu) {
    // The menu pops up at the pointer: always at the same place.
    MovePointer({200, 100});
    Sleep(100);
    const double pressed = Now();
    PostMessageA(window, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
    HWND shown = nullptr;
    while (!(shown = VisibleMenuWindow())) {
      if (Now() - pressed > 5000) return Fail("no menu within 5 s");
      Sleep(0);
    }
    std::printf("menu_ms=%.2f\n", Now() - pressed);
    if (submenu) {
      const double opened = PointToSubmenu(shown);
      if (opened < 0) return Fail("no submenu of the first entry within 5 s");
      std::printf("submenu_ms=%.2f\n", opened);
      if (context) {
        const double contextMs = RightClickToContextMenu();
        if (contextMs < 0) return Fail("no context menu within 5 s");
        std::printf("context_ms=%.2f\n", contextMs);
        // Under Wine the context menu's Esc closes the menus beneath it too.
        PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 0);
      }
      PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 0);
    }

    PostMessageA(shown, WM_KEYDOWN, VK_ESCAPE, 0);
    const double dismissed = Now();
    while (VisibleMenuWindow()) {
      if (Now() - dismissed > 5000) return Fail("the menu did not close");
      Sleep(1);
    }

    // A pointer move over the icon runs every step common to all callbacks.
    constexpr int kCalls = 200;
    DWORD_PTR result = 0;
    double start = Now();
    for (int i = 0; i < kCalls; ++i) {
      SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &result);
    }
    const double roundTrip = (Now() - start) / kCalls;
    start = Now();
    for (int i = 0; i < kCalls; ++i) {
      SendMessageTimeoutA(window, kTrayCallbackMessage, 1, WM_MOUSEMOVE, SMTO_BLOCK, 5000, &result);
    }
    const double callback = (Now() - start) / kCalls;
    std::printf("callback_ms=%.3f\n", std::max(0.0, callback - roundTrip));
    std::printf("message_round_trip_ms=%.3f\n", roundTrip);
  }

  PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
    return Fail("the program did not end");
  }
  return 0;
}
