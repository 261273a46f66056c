// pickicon.exe VANTREL [PICKS]: times a pick in the tray icon chooser to the
// new picture on screen in the tray. Starts the tray program, chooses
// "Configuration ..." in its real menu (which starts its one-second poll and
// the companion), opens the icon chooser with Change Icon, then picks two
// pictures in turn and watches the tray icon's pixels until the picked one
// shows. Prints key=value lines; ends with OK, Done and WM_CLOSE, and ends by
// TerminateProcess whatever is still running after a failure.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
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
#include "Twips.h"
#include "frmConfigIds.h"
#include "frmIconLayout.h"

namespace {

constexpr char kTrayClass[] = "__winex11_standalone_tray";
constexpr char kIconClass[] = "__winex11_tray_icon";
constexpr char kConfigCaption[] = "Vantrel by Kelm";
constexpr char kChooserCaption[] = "Choose tray icon";

using icon_layout::kImageLeft;
using icon_layout::kImageSize;
using icon_layout::kImageTop;
constexpr int kPictures = icon_layout::kIcons;
// The pictures' front colours, 0xRRGGBB: what tells them apart on screen.
constexpr std::array<uint32_t, kPictures> kFrontColour{0xF4C542, 0x4F8FE8, 0x4CC25A, 0xE84F4F};
// Fewer pixels than this of a colour are edges, not the picture.
constexpr int kMinPixels = 20;

constexpr double kPollMs = 1000;  // the tray program's timer
constexpr double kPatienceMs = 20000;
constexpr double kPickPatienceMs = 5000;
constexpr DWORD kWatchStepMs = 5;

struct ScreenDcTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static void Close(Handle dc) { ReleaseDC(nullptr, dc); }
};
using ScreenDc = Unique<ScreenDcTraits>;
using MemoryDc = Unique<NullTraits<HDC, DeleteDC>>;
using UniqueBitmap = Unique<GdiTraits<HBITMAP>>;

// Copies a small part of the screen, as the X server shows it, into memory
// it keeps for every look, so each look is one copy.
class ScreenPatch {
 public:
  ScreenPatch(int width, int height)
      : width_(width),
        height_(height),
        screen_(GetDC(nullptr)),
        memory_(CreateCompatibleDC(screen_.get())) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(screen_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<const uint32_t*>(bits);
    if (memory_ && bitmap_) previous_ = SelectObject(memory_.get(), bitmap_.get());
  }
  ~ScreenPatch() {
    if (previous_) SelectObject(memory_.get(), previous_);
  }
  ScreenPatch(const ScreenPatch&) = delete;
  ScreenPatch& operator=(const ScreenPatch&) = delete;

  bool Usable() const { return previous_ != nullptr && bits_ != nullptr; }

  // The picture whose colour covers most of the patch at (left, top), or -1.
  int Picture(int left, int top) const {
    if (!BitBlt(memory_.get(), 0, 0, width_, height_, screen_.get(), left, top, SRCCOPY)) {
      return -1;
    }
    GdiFlush();
    std::array<int, kPictures> counts{};
    for (int p = 0; p < width_ * height_; ++p) {
      for (int i = 0; i < kPictures; ++i) counts[i] += (bits_[p] & 0xFFFFFF) == kFrontColour[i];
    }
    int best = 0;
    for (int i = 1; i < kPictures; ++i) {
      if (counts[i] > counts[best]) best = i;
    }
    return counts[best] >= kMinPixels ? best : -1;
  }

 private:
  int width_;
  int height_;
  ScreenDc screen_;
  MemoryDc memory_;
  UniqueBitmap bitmap_;
  const uint32_t* bits_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

std::vector<HWND> TrayIcons() {
  std::vector<HWND> icons;
  const HWND tray = FindWindowA(kTrayClass, nullptr);
  for (HWND icon = tray ? FindWindowExA(tray, nullptr, kIconClass, nullptr) : nullptr; icon;
       icon = FindWindowExA(tray, icon, kIconClass, nullptr)) {
    if (IsWindowVisible(icon)) icons.push_back(icon);
  }
  return icons;
}

HWND NewIcon(const std::vector<HWND>& before) {
  for (const HWND icon : TrayIcons()) {
    bool known = false;
    for (const HWND old : before) known = known || old == icon;
    if (!known) return icon;
  }
  return nullptr;
}

HWND Shown(const char* windowClass, const char* caption) {
  const HWND window = FindWindowA(windowClass, caption);
  return window && IsWindowVisible(window) ? window : nullptr;
}

bool FileThere(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

POINT ImageCentre(int i, int dpi) {
  return {TwipsToPixels(kImageLeft[i] + kImageSize / 2, dpi),
          TwipsToPixels(kImageTop + kImageSize / 2, dpi)};
}

int Fail(const char* what) {
  std::fprintf(stderr, "pickicon: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: pickicon VANTREL [PICKS]");
  const std::string program = argv[1];
  const int picks = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const std::string folder = program.substr(0, program.find_last_of('\\'));
  const std::string newIconFile = folder + "\\" + files::kNewIcon;
  const std::string killTimerFile = folder + "\\" + files::kKillTimer;

  const std::vector<HWND> iconsBefore = TrayIcons();
  const Started started = StartInItsFolder(program);
  if (!started.process) return Fail("cannot start the tray program");
  Running tray(started.process);

  HWND icon = nullptr;
  HWND hidden = nullptr;
  if (!WaitFor([&] { return (icon = NewIcon(iconsBefore)) != nullptr; }, kPatienceMs) ||
      !WaitFor([&] { return (hidden = WindowOfProcess(started.id, kTrayWindowClass)); },
               kPatienceMs)) {
    return Fail("no tray icon within 20 s");
  }
  RECT iconPlace;
  GetWindowRect(icon, &iconPlace);
  const ScreenPatch patch(iconPlace.right - iconPlace.left, iconPlace.bottom - iconPlace.top);
  if (!patch.Usable()) return Fail("cannot read the screen");
  const auto shownPicture = [&] {
    GetWindowRect(icon, &iconPlace);
    return patch.Picture(iconPlace.left, iconPlace.top);
  };
  int current = -1;
  if (!WaitFor([&] { return (current = shownPicture()) >= 0; }, kPatienceMs)) {
    return Fail("the tray icon shows none of the pictures");
  }

  // The real menu: "Configuration ..." is the fourth entry from the bottom,
  // and with nothing selected the first Up selects the last entry.
  PostMessageA(hidden, kTrayCallbackMessage, 1, WM_RBUTTONDOWN);
  HWND menu = nullptr;
  if (!WaitFor([&] { return (menu = VisibleMenuWindow()) != nullptr; }, 5000)) {
    return Fail("no menu within 5 s");
  }
  for (int i = 0; i < 4; ++i) PostMessageA(menu, WM_KEYDOWN, VK_UP, 0);
  PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);

  HWND config = nullptr;
  if (!WaitFor(
          [&] { return (config = Shown(config_ids::kWindowClass, kConfigCaption)) != nullptr; },
          kPatienceMs)) {
    return Fail("no configuration window within 20 s");
  }
  DWORD companionPid = 0;
  GetWindowThreadProcessId(config, &companionPid);
  Running companion(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, companionPid));

  PostMessageA(GetDlgItem(config, config_ids::kChangeIcon), BM_CLICK, 0, 0);
  HWND chooser = nullptr;
  if (!WaitFor(
          [&] { return (chooser = Shown(icon_layout::kWindowClass, kChooserCaption)) != nullptr; },
          kPatienceMs)) {
    return Fail("no icon chooser within 20 s");
  }

  ScreenDc screen(GetDC(nullptr));
  const int dpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  screen.reset();
  // Two pictures in turn, starting with one the tray does not show.
  const std::array<int, 2> pair{current == 1 ? 2 : 1, current == 1 ? 1 : 2};
  for (int k = 0; k < picks; ++k) {
    // Each pick waits a different share of the poll after the last change,
    // so the picks fall across the timer's period. The second follows the
    // first change at once: the nearest a pick comes to just missing a tick.
    Sleep(static_cast<DWORD>(kPollMs * ((k + picks - 1) % picks) / picks));
    const int target = pair[k % 2];
    const POINT at = ImageCentre(target, dpi);
    const double picked = Now();
    // Sent, not posted: once it returns the chooser has written the file, so
    // its absence after that means the tray program has read it.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(chooser, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y),
                             SMTO_BLOCK, 5000, &result)) {
      return Fail("the chooser did not take the pick");
    }
    PostMessageA(chooser, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    double iconAt = 0;
    double readAt = 0;
    while (iconAt == 0 || readAt == 0) {
      if (readAt == 0 && !FileThere(newIconFile)) readAt = Now();
      if (iconAt == 0 && shownPicture() == target) iconAt = Now();
      if (Now() - picked > kPickPatienceMs) return Fail("the tray icon did not change within 5 s");
      Sleep(kWatchStepMs);
    }
    std::printf("pick_to_icon_ms=%.1f\n", iconAt - picked);
    std::printf("pick_to_newicon_gone_ms=%.1f\n", readAt - picked);
    std::fflush(stdout);
  }

  // OK, then Done, which tells the tray program's poll to stop.
  PostMessageA(GetDlgItem(chooser, IDOK), BM_CLICK, 0, 0);
  if (!WaitFor(
          [&] { return !IsWindow(chooser) && Shown(config_ids::kWindowClass, kConfigCaption); },
          kPatienceMs)) {
    return Fail("the chooser did not close");
  }
  PostMessageA(GetDlgItem(config, config_ids::kDone), BM_CLICK, 0, 0);
  if (!companion.EndsWithin(10000)) return Fail("the companion did not end after Done");
  // The poll deletes the signal when it stops.
  if (!WaitFor([&] { return !FileThere(killTimerFile); }, 3 * kPollMs, 10)) {
    return Fail("the tray program's poll did not stop");
  }
  PostMessageA(hidden, WM_CLOSE, 0, 0);
  if (!tray.EndsWithin(10000)) return Fail("the tray program did not end");
  return 0;
}
