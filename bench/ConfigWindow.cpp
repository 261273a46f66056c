// configwindow.exe CADDEL FLOOR [FIRST]: one benchmark run of the
// companion's windows. Times "/About", "/Configuration" and FLOOR (the
// configuration window's controls bare, configfloor.exe) from start to their
// window on screen, in turn from the FIRST (0, 1 or 2) on; the configuration
// window and its floor count once their folder list holds items, and their
// controls are counted. Then sweeps the pointer 200 times over the Done
// button and counts how often the help panel's title is set again. Prints
// key=value lines; ends each program by TerminateProcess.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Clock.h"
#include "Driving.h"
#include "Version.h"
#include "frmConfigIds.h"

namespace {

constexpr char kConfigCaption[] = "Vantrel by Kelm";
constexpr char kAboutCaption[] = "About Vantrel by Kelm ver " VANTREL_VERSION;
constexpr char kFloorClass[] = "BenchConfigFloor";
constexpr int kSweepMoves = 200;
constexpr double kPatienceMs = 20000;

// Asked across processes with a timeout, as the window may be busy filling.
LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_BLOCK, 5000, &result)) return 0;
  return static_cast<LRESULT>(result);
}

bool Filled(HWND window) {
  const HWND folders = GetDlgItem(window, config_ids::kDirectories);
  const HWND list = folders ? FindWindowExA(folders, nullptr, "ListBox", nullptr) : nullptr;
  return list && Ask(list, LB_GETCOUNT) > 0;
}

HWND ShownAbout() {
  const HWND about = FindWindowA(nullptr, kAboutCaption);
  return about && IsWindowVisible(about) ? about : nullptr;
}

HWND FilledConfig() {
  const HWND config = FindWindowA(config_ids::kWindowClass, kConfigCaption);
  return config && IsWindowVisible(config) && Filled(config) ? config : nullptr;
}

HWND FilledFloor() {
  const HWND floor = FindWindowA(kFloorClass, nullptr);
  return floor && IsWindowVisible(floor) && Filled(floor) ? floor : nullptr;
}

// The window once shown, its time since AT printed as KEY; null when it did
// not come.
template <typename Shown>
HWND Opened(const char* key, double at, const Running& program, Shown shown) {
  HWND window = nullptr;
  if (!program.get() ||
      !WaitFor([&window, &shown] { return (window = shown()) != nullptr; }, kPatienceMs)) {
    return nullptr;
  }
  std::printf("%s=%.1f\n", key, Now() - at);
  std::fflush(stdout);
  return window;
}

int CountControls(HWND window) {
  int count = 0;
  EnumChildWindows(
      window,
      [](HWND, LPARAM counted) {
        ++*reinterpret_cast<int*>(counted);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

bool TimeAbout(const std::string& caddel) {
  const double at = Now();
  const Running about(StartInItsFolder(caddel, "/About").process);
  return Opened("about_open_ms", at, about, ShownAbout) != nullptr;
}

bool TimeFloor(const std::string& floor) {
  const double at = Now();
  const Running running(StartInItsFolder(floor).process);
  const HWND window = Opened("floor_open_ms", at, running, FilledFloor);
  if (window) std::printf("floor_controls=%d\n", CountControls(window));
  return window != nullptr;
}

void MovePointer(int x, int y) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof input);
}

std::string TextOf(HWND control) {
  char text[256] = {};
  Ask(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

POINT Centre(HWND control) {
  RECT place;
  GetWindowRect(control, &place);
  return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

// Starts over the Refresh button, so that reaching Done is one change of
// topic; every later move stays inside Done.
void Sweep(HWND config, HANDLE process) {
  const HWND frame = GetDlgItem(config, config_ids::kFraHelp);
  const HWND done = GetDlgItem(config, config_ids::kDone);
  SetForegroundWindow(config);
  const POINT start = Centre(GetDlgItem(config, config_ids::kRefresh));
  MovePointer(start.x, start.y);
  WaitForInputIdle(process, 1000);
  Sleep(300);

  // The form keeps the title it set, so a mark put in the frame from here
  // shows each time the form sets it again, even to the same title.
  static constexpr char kMark[] = "-";
  const auto mark = [frame] { Ask(frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kMark)); };
  mark();
  RECT place;
  GetWindowRect(done, &place);
  const int y = (place.top + place.bottom) / 2;
  const int span = place.right - place.left - 6;
  int rewrites = 0;
  const double began = Now();
  for (int i = 0; i < kSweepMoves; ++i) {
    const int step = i % (2 * span);
    MovePointer(place.left + 3 + (step < span ? step : 2 * span - step), y);
    WaitForInputIdle(process, 1000);
    if (TextOf(frame) != kMark) {
      ++rewrites;
      mark();
    }
  }
  const double swept = Now() - began;
  // A late rewrite still counts.
  Sleep(100);
  WaitForInputIdle(process, 1000);
  if (TextOf(frame) != kMark) ++rewrites;
  std::printf("sweep_ms=%.1f\n", swept);
  std::printf("help_rewrites=%d\n", rewrites);
}

bool TimeConfig(const std::string& caddel) {
  const double at = Now();
  const Running config(StartInItsFolder(caddel, "/Configuration").process);
  const HWND window = Opened("config_open_ms", at, config, FilledConfig);
  if (!window) return false;
  std::printf("config_controls=%d\n", CountControls(window));
  Sweep(window, config.get());
  return true;
}

int Fail(const char* what) {
  std::fprintf(stderr, "configwindow: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: configwindow CADDEL FLOOR [FIRST]");
  const std::string caddel = argv[1];
  const std::string floor = argv[2];
  const int first = argc > 3 ? std::atoi(argv[3]) : 0;
  for (int step = 0; step < 3; ++step) {
    switch ((first + step) % 3) {
      case 0:
        if (!TimeAbout(caddel)) return Fail("no About box within 20 s");
        break;
      case 1:
        if (!TimeConfig(caddel)) return Fail("no filled configuration window within 20 s");
        break;
      case 2:
        if (!TimeFloor(floor)) return Fail("no filled floor window within 20 s");
        break;
    }
  }
  return 0;
}
