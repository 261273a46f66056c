#include "frmIcon.h"

#include <array>
#include <string>

#include "FatalError.h"
#include "FileNames.h"
#include "FormWindow.h"
#include "ProgramFolder.h"
#include "Settings.h"
#include "SettingsNames.h"
#include "SignalFiles.h"
#include "TextRules.h"
#include "frmIconLayout.h"

namespace {
constexpr char kCaption[] = "Choose tray icon";
// Fixed dialog border with a close box; its own taskbar button while the
// configuration window that owns it is hidden.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
constexpr int kWidth = 3825;
constexpr int kHeight = 1305;
using namespace icon_layout;

// The end-to-end tests use this number; OK is IDOK, so Enter presses it.
constexpr int kLblIdentify = 101;

constexpr TwipRect kIdentifyPlace{225, 60, 3435, 420};
constexpr TwipRect kOkPlace{2827, 675, 795, 330};
constexpr std::array<int, kIcons> kMarkerLeft{165, 795, 1425, 2070};
constexpr int kMarkerTop = 570;
constexpr int kMarkerSize = 555;
constexpr int kMarkerPixels = 2;  // at 96 DPI
constexpr COLORREF kMarkerColour = RGB(255, 0, 0);

constexpr char kIdentifyText[] =
    "Click to choose a different tray icon for easier recognition when using multiple "
    "instances.";
constexpr char kWriteAdvice[] = "The tray icon stays as it was.";

RECT ImagePlace(int i, int dpi) {
  return TwipsToRect({kImageLeft[i], kImageTop, kImageSize, kImageSize}, dpi);
}

RECT MarkerPlace(int i, int dpi) {
  return TwipsToRect({kMarkerLeft[i], kMarkerTop, kMarkerSize, kMarkerSize}, dpi);
}

struct IconForm : FormWindow {
  bool chosen = false;
  std::array<UniqueIcon, kIcons> pictures;
  // The number in force; a stored value may match none of the pictures.
  long long CurrentIcon = 0;
  int marked = 0;
  const std::string settingsFile = SideFile(files::kSettings);

  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT:
        OnPaint();
        return 0;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_XBUTTONDOWN:
        OnMouseDown(POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return message == WM_XBUTTONDOWN ? TRUE : 0;
      case WM_DPICHANGED:
        LoadPictures();
        return 0;
    }
    return std::nullopt;
  }

  // OK, Enter and Escape close the window.
  void OnCommand(int id, int) override {
    if (id == IDOK || id == IDCANCEL) CloseForm(window);
  }

  HWND FocusFallback() override { return GetDlgItem(window, IDOK); }

  void OnCreate() override {
    layout.Add("STATIC", kIdentifyText, SS_CENTER, kIdentifyPlace, kLblIdentify, FontRole::Text);
    layout.Add("BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, kOkPlace, IDOK, FontRole::Text);
    LoadPictures();
    Load();
  }

  // The pictures at the size they are shown, from the frame drawn for it.
  void LoadPictures() {
    const int size = layout.Pixels(kImageSize);
    for (int i = 0; i < kIcons; ++i) {
      pictures[i].reset(static_cast<HICON>(
          LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(settings::kFirstTrayPicture + i),
                     IMAGE_ICON, size, size, 0)));
    }
  }

  void Load() {
    CurrentIcon = RoundHalfEven(
        ReadAsNumber(ReadSetting(settingsFile, settings::kTrayIcon, settings::kDefault)));
    Mark(MarkerFor(CurrentIcon));
  }

  // A number that is no picture shows the first marker.
  static int MarkerFor(long long icon) {
    return icon >= 0 && icon < kIcons ? static_cast<int>(icon) : 0;
  }

  void Mark(int i) {
    const int dpi = layout.dpi;
    for (const int each : {marked, i}) {
      const RECT place = MarkerPlace(each, dpi);
      InvalidateRect(window, &place, TRUE);
    }
    marked = i;
  }

  void OnMouseDown(POINT point) {
    const int dpi = layout.dpi;
    for (int i = 0; i < kIcons; ++i) {
      const RECT place = ImagePlace(i, dpi);
      if (PtInRect(&place, point)) Pick(i);
    }
  }

  void Pick(int i) {
    Mark(i);
    if (i == CurrentIcon) return;
    const auto keepCurrent = [this](const std::string& file, unsigned long error) {
      Mark(MarkerFor(CurrentIcon));
      ReportWriteFailure(window, file, error, kWriteAdvice);
    };
    // The signal goes first: the setting must never name an icon the tray
    // program was not told about.
    const std::string newIcon = SideFile(files::kNewIcon);
    const std::string number = std::to_string(i);
    if (const unsigned long error = WriteSignalLine(newIcon, number)) {
      return keepCurrent(newIcon, error);
    }
    if (const unsigned long error =
            WriteSetting(settingsFile, settings::kTrayIcon, settings::kDefault, number)) {
      // The tray program goes back to the picture the file still names.
      WriteSignalLine(newIcon, std::to_string(MarkerFor(CurrentIcon)));
      return keepCurrent(settingsFile, error);
    }
    chosen = true;
    CurrentIcon = i;
  }

  void OnPaint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const int dpi = layout.dpi;
    for (int i = 0; i < kIcons; ++i) {
      const RECT place = ImagePlace(i, dpi);
      DrawIconEx(dc, place.left, place.top, pictures[i].get(), place.right - place.left,
                 place.bottom - place.top, 0, nullptr, DI_NORMAL);
    }
    const UniqueBrush red(CreateSolidBrush(kMarkerColour));
    RECT frame = MarkerPlace(marked, dpi);
    for (int line = 0; line < MulDiv(kMarkerPixels, dpi, 96); ++line) {
      FrameRect(dc, &frame, red.get());
      InflateRect(&frame, -1, -1);
    }
    EndPaint(window, &paint);
  }
};
}  // namespace

bool ChooseIconWindow(HWND owner) {
  IconForm form;
  // The markers need more room than the frame's height leaves; the window
  // grows to show them with the margin they keep on the left.
  RunForm(form, {icon_layout::kWindowClass,
                 kCaption,
                 kStyle,
                 kExStyle,
                 kWidth,
                 kHeight,
                 false,
                 owner,
                 Placement::Centred,
                 {},
                 kMarkerTop + kMarkerSize + kMarkerLeft[0]});
  return form.chosen;
}
