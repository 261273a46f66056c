#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Clock.h"
#include "Handles.h"

// What the benchmark tools that drive another program share: waiting for a
// condition, a process they answer for, and a window of a given process.

template <typename Ready>
bool WaitFor(Ready ready, double patienceMs, DWORD stepMs = 1) {
  const double start = Now();
  while (!ready()) {
    if (Now() - start > patienceMs) return false;
    Sleep(stepMs);
  }
  return true;
}

// A process this tool is responsible for: ended by force if it still runs
// when the tool leaves, so that a failed run leaves nothing behind.
class Running {
 public:
  explicit Running(HANDLE process = nullptr) : process_(process) {}
  HANDLE get() const { return process_.get(); }
  bool EndsWithin(DWORD ms) const {
    return WaitForSingleObject(process_.get(), ms) == WAIT_OBJECT_0;
  }
  ~Running() {
    if (process_ && !EndsWithin(0)) {
      TerminateProcess(process_.get(), 1);
      EndsWithin(10000);
    }
  }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  UniqueHandle process_;
};

// Every shown pop-up menu window, the menu first and its open submenus
// after. Taken at once: a chain of FindWindowEx breaks off at a window that
// goes meanwhile, as a closing submenu's does.
inline std::vector<HWND> VisibleMenuWindows() {
  std::vector<HWND> shown;
  EnumWindows(
      [](HWND window, LPARAM found) {
        char name[8] = {};
        if (GetClassNameA(window, name, sizeof name) && std::string(name) == "#32768" &&
            IsWindowVisible(window)) {
          auto* windows = reinterpret_cast<std::vector<HWND>*>(found);
          windows->insert(windows->begin(), window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  return shown;
}

// The real pointer moved as a mouse moves it: through the system's input,
// so that the X pointer follows and the window under it hears the move.
inline bool MovePointer(POINT to) {
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = MulDiv(to.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  move.mi.dy = MulDiv(to.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return SendInput(1, &move, sizeof move) == 1;
}

inline HWND WindowOfProcess(DWORD pid, const char* windowClass) {
  for (HWND window = FindWindowExA(nullptr, nullptr, windowClass, nullptr); window;
       window = FindWindowExA(nullptr, window, windowClass, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == pid) return window;
  }
  return nullptr;
}

// Starts the program from its own folder, as its shortcut would, with the
// arguments after its quoted path: the new process's handle (the caller owns
// it) and id, or a null handle.
struct Started {
  HANDLE process = nullptr;
  DWORD id = 0;
};

inline Started StartInItsFolder(const std::string& program, const std::string& arguments = {}) {
  std::string line = "\"" + program + "\"";
  if (!arguments.empty()) line += " " + arguments;
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  const std::string folder = program.substr(0, program.find_last_of('\\'));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started)) {
    return {};
  }
  CloseHandle(started.hThread);
  return {started.hProcess, started.dwProcessId};
}
