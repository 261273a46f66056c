#include "frmAboutVantrel.h"

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string>

#include "Forms.h"
#include "ProgramFolder.h"
#include "Twips.h"
#include "resource.h"

namespace {
// The maker's particulars.
constexpr char kAuthorLine[] = "Vantrel by Kelm is by Orrin Kelm of Kelm Software";
constexpr char kMailAddress[] = "orrin@kelm.example";
constexpr char kShortWebAddress[] = "kelm.example";
constexpr char kMailLink[] =
    "mailto:Orrin%20Kelm%3Corrin@kelm.example%3E?subject=Vantrel by Kelm v 3.2.1 message...  ";
constexpr char kWebLink[] = "https://kelm.example/vantrel";

constexpr char kClassName[] = "frmAboutVantrel";
constexpr char kCaption[] = "About Vantrel by Kelm ver 3.2.1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kWidthTwips = 5100;
constexpr int kHeightTwips = 1275;

constexpr COLORREF kLinkAtRest = RGB(0, 0, 255);
constexpr COLORREF kLinkUnderPointer = RGB(255, 0, 0);

// Above IDOK and IDCANCEL, which the dialog keys send on their own.
enum ControlId { kInfo = 101, kAbout1, kAbout2, kEmail, kUrl, kOk, kDummy };

constexpr TwipRect kInfoPlace{225, 165, 480, 480};
constexpr TwipRect kAbout1Place{840, 165, 4065, 195};
constexpr TwipRect kAbout2Place{795, 405, 4065, 195};
constexpr TwipRect kOkPlace{1943, 780, 1215, 405};
constexpr TwipRect kDummyPlace{5355, 390, 1215, 405};

std::string SentenceBeforeMail() { return " Email "; }
std::string SentenceBeforeWeb() { return SentenceBeforeMail() + kMailAddress + "  or visit "; }

struct AboutForm {
  HWND window = nullptr;
  HWND lblAbout1 = nullptr;
  HWND lblAbout2 = nullptr;
  HWND lblEmail = nullptr;
  HWND lblURL = nullptr;
  HWND imgInfo = nullptr;
  HWND cmdDummy = nullptr;
  HWND tooltips = nullptr;
  UniqueFont textFont;
  UniqueFont linkFont;
  bool emailHot = false;
  bool urlHot = false;

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_CREATE:
        OnCreate();
        return 0;
      case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))) {
          return TRUE;
        }
        break;
      case WM_CTLCOLORSTATIC:
        return OnLabelColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
      case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
      case DM_GETDEFID:
        // Enter presses the hidden default button, which does nothing.
        return MAKELRESULT(kDummy, DC_HASDEFID);
      case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MOVE) return 0;  // the box stays where it is
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  void OnCreate() {
    const int dpi = ScreenDpi();
    textFont = MakeFont("MS Sans Serif", 8.25, dpi);
    linkFont = MakeFont("MS Sans Serif", 8.25, dpi, {false, true});

    // The links come first so that they lie above the sentence they cover.
    lblEmail =
        AddControl(window, "STATIC", kMailAddress, SS_NOTIFY | SS_NOPREFIX,
                   LinkPlace(SentenceBeforeMail(), kMailAddress, dpi), kEmail, linkFont.get());
    lblURL =
        AddControl(window, "STATIC", kShortWebAddress, SS_NOTIFY | SS_NOPREFIX,
                   LinkPlace(SentenceBeforeWeb(), kShortWebAddress, dpi), kUrl, linkFont.get());
    imgInfo =
        AddControl(window, "STATIC", nullptr, SS_ICON | SS_NOTIFY, kInfoPlace, kInfo, dpi, nullptr);
    SendMessageW(imgInfo, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)),
                 0);
    lblAbout1 = AddControl(window, "STATIC", kAuthorLine, SS_NOTIFY | SS_NOPREFIX, kAbout1Place,
                           kAbout1, dpi, textFont.get());
    const std::string sentence = SentenceBeforeWeb() + kShortWebAddress;
    lblAbout2 = AddControl(window, "STATIC", sentence.c_str(), SS_NOTIFY | SS_NOPREFIX,
                           kAbout2Place, kAbout2, dpi, textFont.get());
    AddControl(window, "BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, kOkPlace, kOk, dpi,
               textFont.get());
    cmdDummy = AddControl(window, "BUTTON", "Dummy", BS_DEFPUSHBUTTON | WS_TABSTOP, kDummyPlace,
                          kDummy, dpi, textFont.get());

    AddTooltips();
    DeleteMenu(GetSystemMenu(window, FALSE), SC_MOVE, MF_BYCOMMAND);
  }

  // A link lies exactly over its words in the sentence of lblAbout2.
  RECT LinkPlace(const std::string& before, const char* words, int dpi) const {
    const RECT sentence = TwipsToRect(kAbout2Place, dpi);
    const LONG left = sentence.left + TextExtent(window, textFont.get(), before).cx;
    return RECT{left, sentence.top, left + TextExtent(window, linkFont.get(), words).cx,
                sentence.bottom};
  }

  void AddTooltips() {
    tooltips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
    AddTooltip(lblEmail, "Send Email to Orrin");
    AddTooltip(lblURL, "Visit Orrin's web site");
  }

  void AddTooltip(HWND label, const char* text) {
    const std::wstring wide = Wide(text);
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(label);
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }

  // The parent hears of every pointer move over its children here, which is
  // all the hover colours need.
  bool OnSetCursor(HWND under, UINT hitTest, UINT mouseMessage) {
    if (mouseMessage == WM_MOUSEMOVE && hitTest == HTCLIENT) {
      if (under == lblEmail) {
        SetHot(true, urlHot);
      } else if (under == lblURL) {
        SetHot(emailHot, true);
      } else if (under == window || under == lblAbout1 || under == lblAbout2) {
        SetHot(false, false);
      }
    }
    if (under == lblEmail || under == lblURL) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return true;
    }
    return false;
  }

  void SetHot(bool email, bool url) {
    if (email != emailHot) InvalidateRect(lblEmail, nullptr, TRUE);
    if (url != urlHot) InvalidateRect(lblURL, nullptr, TRUE);
    emailHot = email;
    urlHot = url;
  }

  LRESULT OnLabelColour(HDC dc, HWND label) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    if (label == lblEmail || label == lblURL) {
      const bool hot = label == lblEmail ? emailHot : urlHot;
      SetTextColor(dc, hot ? kLinkUnderPointer : kLinkAtRest);
    } else {
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    }
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }

  void OnCommand(int id, int notification) {
    if (id == kOk && notification == BN_CLICKED) {
      DestroyWindow(window);
    } else if ((id == kEmail || id == kUrl) && notification == STN_CLICKED) {
      // Whatever the handler does, or fails to do, the box stays silent.
      ShellExecuteW(window, L"open", Wide(id == kEmail ? kMailLink : kWebLink).c_str(), L"",
                    Wide(ProgramFolder()).c_str(), SW_SHOWNORMAL);
    }
  }
};
}  // namespace

void ShowAboutBox() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterForm<AboutForm>(kClassName,
                          LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_PROGRAM)));

  const int dpi = ScreenDpi();
  // The frame of the given outer height would cut the OK button off; the
  // box grows just enough to show it with the margin above the first line.
  const int neededClient = TwipsToPixels(kOkPlace.top + kOkPlace.height + kAbout1Place.top, dpi);
  const SIZE needed = OuterSizeForClient(TwipsToPixels(kWidthTwips, dpi), neededClient, kStyle, 0);
  const int height = std::max(TwipsToPixels(kHeightTwips, dpi), static_cast<int>(needed.cy));

  AboutForm form;
  if (!CreateWindowExW(WS_EX_TOPMOST, Wide(kClassName).c_str(), Wide(kCaption).c_str(), kStyle,
                       CW_USEDEFAULT, CW_USEDEFAULT, TwipsToPixels(kWidthTwips, dpi), height,
                       nullptr, nullptr, GetModuleHandleW(nullptr), &form)) {
    return;
  }
  CenterOnScreen(form.window);
  ShowWindow(form.window, SW_SHOWNORMAL);
  SetFocus(form.cmdDummy);
  RunModal(form.window, nullptr);
}
