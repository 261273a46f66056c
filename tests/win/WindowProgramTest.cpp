/*
 * Checks that ProgramPathOf traces a window back to the file of the program that owns it, for this
 * process, for another one and for a handle without a window. The other process is a real Notepad:
 * the test starts it, looks for its window through WindowOfProcess, asks for the path and ends it
 * again. Paths are compared with SamePath, as their case may differ.
 */
#include "WindowProgram.h"

#include <gtest/gtest.h>

#include <string>

#include "Handles.h"
#include "ProgramFolder.h"
#include "Wide.h"

namespace {
struct FoundWindow {
  DWORD process;
  HWND window;
};

// A top-level window of the process, or null.
HWND WindowOfProcess(DWORD process) {
  FoundWindow found{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto* f = reinterpret_cast<FoundWindow*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // TRUE goes on to the next window; FALSE below ends the enumeration, so the first match is
        // kept.
        if (owner != f->process) return TRUE;
        f->window = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.window;
}

TEST(ProgramPathOf, AWindowOfThisProgramIsThisProgramsFile) {
  const UniqueWindow window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr));
  ASSERT_TRUE(window);
  EXPECT_TRUE(SamePath(ProgramPathOf(window.get()), ProgramPath())) << ProgramPathOf(window.get());
}

// What the installer and the companion ask of: another process's window.
TEST(ProgramPathOf, AWindowOfAnotherProgramIsThatProgramsFile) {
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  const std::string notepad = Utf8(system) + "\\notepad.exe";
  // CreateProcessW may write into its command line, so it gets a modifiable string and not a
  // literal.
  std::wstring line = L"notepad.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  ASSERT_TRUE(CreateProcessW(Wide(notepad).c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &started));
  const UniqueHandle process(started.hProcess);
  CloseHandle(started.hThread);
  WaitForInputIdle(process.get(), 10000);
  HWND window = nullptr;
  // An idle process need not show a window yet: up to 100 tries, 100 ms apart, give it about 10
  // more seconds.
  for (int tries = 0; tries < 100 && window == nullptr; ++tries) {
    window = WindowOfProcess(started.dwProcessId);
    if (window == nullptr) Sleep(100);
  }
  ASSERT_NE(window, nullptr);
  // Read before the process ends, as its windows go with it.
  const std::string path = ProgramPathOf(window);
  TerminateProcess(process.get(), 0);
  WaitForSingleObject(process.get(), 10000);
  EXPECT_TRUE(SamePath(path, notepad)) << path;
  EXPECT_FALSE(SamePath(path, ProgramPath())) << path;
}

TEST(ProgramPathOf, AWindowGoneHasNoProgram) {
  HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(gone, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(ProgramPathOf(gone), "");
  EXPECT_EQ(ProgramPathOf(nullptr), "");
}
}  // namespace
