#include "frmIcon.h"

#include <windows.h>

#include <commctrl.h>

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

// The end-to-end tests use these numbers; OK is IDOK, so Enter presses it.
constexpr int kLblIdentify = 101;
constexpr int kImgIcon = 102;  // the four pictures, 102 to 105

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
  std::array<HWND, kIcons> imgIcon{};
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
      case WM_DRAWITEM:
        DrawPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return std::nullopt;
  }

  // OK, Enter and Escape close the window; Space on a picture picks it.
  void OnCommand(int id, int notification) override {
    if (id == IDOK || id == IDCANCEL) CloseForm(window);
    if (id >= kImgIcon && id < kImgIcon + kIcons && notification == BN_CLICKED) Pick(id - kImgIcon);
  }

  HWND FocusFallback() override { return GetDlgItem(window, IDOK); }

  void OnCreate() override {
    layout.Add("STATIC", kIdentifyText, SS_CENTER, kIdentifyPlace, kLblIdentify, FontRole::Text);
    // Each picture a button of its own, so that Tab reaches it and a screen
    // reader names it; before OK, as they are read.
    for (int i = 0; i < kIcons; ++i) {
      const std::string name = "Tray icon " + std::to_string(i + 1);
      imgIcon[i] = layout.Add("BUTTON", name.c_str(), BS_OWNERDRAW | WS_TABSTOP,
                              {kImageLeft[i], kImageTop, kImageSize, kImageSize}, kImgIcon + i,
                              FontRole::None);
      SetWindowSubclass(imgIcon[i], PictureMouse, i, reinterpret_cast<DWORD_PTR>(this));
    }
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
      if (imgIcon[i] != nullptr) InvalidateRect(imgIcon[i], nullptr, TRUE);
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

  // Any mouse button picks at its press, over a picture as over the window.
  static LRESULT CALLBACK PictureMouse(HWND picture, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR i, DWORD_PTR form) {
    switch (message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:  // the button's class makes a quick second press one of these
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
        reinterpret_cast<IconForm*>(form)->Pick(static_cast<int>(i));
        return 0;
      case WM_XBUTTONDOWN:
        reinterpret_cast<IconForm*>(form)->Pick(static_cast<int>(i));
        return TRUE;
    }
    return DefSubclassProc(picture, message, wParam, lParam);
  }

  void DrawPicture(const DRAWITEMSTRUCT& item) {
    const int i = static_cast<int>(item.CtlID) - kImgIcon;
    if (i < 0 || i >= kIcons) return;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    DrawIconEx(item.hDC, item.rcItem.left, item.rcItem.top, pictures[i].get(),
               item.rcItem.right - item.rcItem.left, item.rcItem.bottom - item.rcItem.top, 0,
               nullptr, DI_NORMAL);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
      DrawFocusRect(item.hDC, &item.rcItem);
    }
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
