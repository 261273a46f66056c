// configfloor.exe: the least a window of the configuration window's controls
// can be, with the same manifest and common controls as Caddel.exe: a window
// of its size, its controls of the same classes, ids and places, the folder
// list's list box filled by LB_DIR from C:\, and nothing else (no fonts, no
// drive letters, no settings). The benchmark sets the configuration window's
// open time beside this one's.
#include <windows.h>

#include <commctrl.h>

#include "frmConfigIds.h"

namespace {
using namespace config_ids;

constexpr char kClass[] = "BenchConfigFloor";
// The folder list is a window holding a list box, as in the companion.
constexpr char kHolderClass[] = "BenchFolderListFloor";
constexpr int kRows = 8;
constexpr int kRowStep = 510;
constexpr int kWidth = 7530;
constexpr int kHeight = 5205;

struct Control {
  const char* windowClass;
  const char* text;
  DWORD style;
  DWORD exStyle;
  int id;
  int left, top, width, height;  // twips
  int rowStep;                   // a row control: made once a row, this far apart
};

// In the order the companion makes them; the drop-down's height includes its list.
constexpr Control kControls[] = {
    {"STATIC", "Configuration Form -  Vantrel by Kelm", SS_CENTER | SS_NOTIFY | SS_NOPREFIX, 0,
     kFormTitle, 1695, 90, 4035, 240, 0},
    {"BUTTON", "?", BS_PUSHBUTTON | WS_TABSTOP, 0, kHelp, 6795, 90, 360, 360, 0},
    {"STATIC", "Default", SS_NOTIFY, 0, kDefaultHeading, 202, 390, 735, 195, 0},
    {"STATIC", "Friendly name", SS_NOTIFY, 0, kFriendlyNameHeading, 1417, 390, 1215, 195, 0},
    {"STATIC", "Folder path", SS_NOTIFY, 0, kFolderPathHeading, 5302, 390, 1095, 195, 0},
    {"BUTTON", "", BS_AUTORADIOBUTTON, 0, kOptDefault, 292, 758, 210, 195, kRowStep},
    {"STATIC", "1", SS_CENTER | SS_NOTIFY, 0, kLblNumber, 547, 765, 120, 195, kRowStep},
    {"STATIC", "Friendly name", SS_LEFT | SS_NOPREFIX, 0, kLblNameBox, 772, 675, 0, 0, kRowStep},
    {"EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, kTxtFriendlyName, 772,
     675, 2265, 360, kRowStep},
    {"BUTTON", "Set Path", BS_PUSHBUTTON | WS_TABSTOP, 0, kCmdSetPath, 3157, 675, 885, 360,
     kRowStep},
    {kHolderClass, "", WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, kDirectories, 4117, 675, 3195, 2340,
     0},
    {"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kDrive, 4117, 3248, 1560, 2715,
     0},
    {"BUTTON", "Change Icon", BS_PUSHBUTTON | WS_TABSTOP, 0, kChangeIcon, 5752, 3225, 1560, 360, 0},
    {"BUTTON", "Change Browser", BS_PUSHBUTTON | WS_TABSTOP, 0, kChangeBrowser, 4117, 3735, 1560,
     360, 0},
    {"BUTTON", "Refresh", BS_PUSHBUTTON | WS_TABSTOP, 0, kRefresh, 5752, 3735, 1560, 360, 0},
    {"BUTTON", "Show Path", BS_PUSHBUTTON | WS_TABSTOP, 0, kShowPath, 4117, 4245, 1560, 360, 0},
    {"BUTTON", "Done", BS_PUSHBUTTON | WS_TABSTOP, 0, kDone, 5752, 4245, 1560, 360, 0},
    {"BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP, 0, kDummy, 9330, 90, 360, 360, 0},
    {"STATIC", "", SS_CENTER | SS_NOPREFIX, 0, kLblHelp, 338, 5100, 6870, 600, 0},
    {"BUTTON", "", BS_GROUPBOX, 0, kFraHelp, 173, 4800, 7185, 1005, 0},
    {"STATIC", "", SS_NOTIFY, 0, kImgDefault, 180, 675, 420, 3960, 0},
    {"STATIC", "", SS_NOTIFY, 0, kImgFriendlyName, 735, 645, 2340, 4050, 0},
    {"STATIC", "", SS_NOTIFY, 0, kImgSetPath, 3120, 645, 975, 4050, 0},
};

int Pixels(int twips, int dpi) { return (twips * dpi + 720) / 1440; }

// The control in the given row (0 for a control made once).
HWND Make(const Control& control, int row, HWND parent, int dpi) {
  const char number[] = {static_cast<char>('1' + row), '\0'};
  const int top = control.top + row * control.rowStep;
  return CreateWindowExA(
      control.exStyle, control.windowClass, control.id == kLblNumber ? number : control.text,
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | control.style, Pixels(control.left, dpi),
      Pixels(top, dpi), Pixels(control.width, dpi), Pixels(control.height, dpi), parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id + row)), nullptr, nullptr);
}

void AddControls(HWND window, int dpi) {
  for (const Control& control : kControls) {
    for (int row = 0; row < (control.rowStep ? kRows : 1); ++row) {
      const HWND made = Make(control, row, window, dpi);
      if (control.id != kDirectories) continue;
      RECT inside;
      GetClientRect(made, &inside);
      const HWND list = CreateWindowExA(
          WS_EX_CLIENTEDGE, "LISTBOX", "",
          WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 0, 0,
          inside.right, inside.bottom, made,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDirectories)), nullptr, nullptr);
      SendMessageA(list, LB_DIR, DDL_DIRECTORY | DDL_EXCLUSIVE, reinterpret_cast<LPARAM>("C:\\*"));
    }
  }
}

void Register(const char* name, WNDPROC procedure) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

LRESULT CALLBACK FloorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  Register(kClass, FloorProcedure);
  Register(kHolderClass, DefWindowProcA);
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  RECT area;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  const int width = Pixels(kWidth, dpi);
  const int height = Pixels(kHeight, dpi);
  const HWND window =
      CreateWindowExA(0, kClass, "Vantrel by Kelm", WS_OVERLAPPED | WS_CAPTION,
                      (area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2,
                      width, height, nullptr, nullptr, nullptr, nullptr);
  AddControls(window, dpi);
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
