#include "frmAboutVantrel.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <tuple>

#include "Controls.h"
#include "FormWindow.h"
#include "ProgramFolder.h"
#include "Version.h"

namespace {
// The maker's particulars.
constexpr char kAuthorLine[] = "Vantrel by Kelm is by Orrin Kelm of Kelm Software";
constexpr char kMailAddress[] = "orrin@kelm.example";
constexpr char kShortWebAddress[] = "kelm.example";
constexpr char kMailLink[] =
    "mailto:Orrin%20Kelm%3Corrin@kelm.example%3E?subject=Vantrel by Kelm v " VANTREL_VERSION
    " message...  ";
constexpr char kWebLink[] = "https://kelm.example/vantrel";

constexpr char kClassName[] = "frmAboutVantrel";
constexpr char kCaption[] = "About Vantrel by Kelm ver " VANTREL_VERSION;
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

struct AboutForm : FormWindow {
  HWND lblAbout1 = nullptr;
  HWND lblAbout2 = nullptr;
  HWND lblEmail = nullptr;
  HWND lblURL = nullptr;
  HWND imgInfo = nullptr;
  HWND cmdDummy = nullptr;
  bool emailHot = false;
  bool urlHot = false;

  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam))) {
          return TRUE;
        }
        break;
      case WM_CTLCOLORSTATIC:
        return OnLabelColour(reinterpret_cast<HDC>(wParam));
      case WM_DRAWITEM:
        DrawSentence(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      case DM_GETDEFID:
        // Enter opens a link that has the focus; elsewhere it presses the
        // hidden default button, which does nothing.
        return MAKELRESULT(IsLink(GetFocus()) ? GetDlgCtrlID(GetFocus()) : kDummy, DC_HASDEFID);
      case WM_DPICHANGED:
        PlaceLinks();
        return 0;
    }
    return std::nullopt;
  }

  HWND FocusFallback() override { return cmdDummy; }

  bool IsLink(HWND control) const { return control == lblEmail || control == lblURL; }

  void OnCreate() override {
    // The links come first so that they lie above the sentence they cover,
    // and are the first stops of Tab; they are placed once the sentence's
    // font is known. Buttons, so that the keyboard reaches them and a screen
    // reader names them by their words. The sentence and its links are drawn
    // here, every character where it was measured.
    lblEmail = AddControl(window, "BUTTON", kMailAddress, BS_OWNERDRAW | WS_TABSTOP, RECT{}, kEmail,
                          layout.Font(FontRole::Link));
    lblURL = AddControl(window, "BUTTON", kShortWebAddress, BS_OWNERDRAW | WS_TABSTOP, RECT{}, kUrl,
                        layout.Font(FontRole::Link));
    imgInfo = layout.Add("STATIC", nullptr, SS_ICON | SS_NOTIFY, kInfoPlace, kInfo, FontRole::None);
    SendMessageW(imgInfo, STM_SETICON, reinterpret_cast<WPARAM>(LoadIcon(nullptr, IDI_INFORMATION)),
                 0);
    lblAbout1 = layout.Add("STATIC", kAuthorLine, SS_NOTIFY | SS_NOPREFIX, kAbout1Place, kAbout1,
                           FontRole::Text);
    const std::string sentence = SentenceBeforeWeb() + kShortWebAddress;
    lblAbout2 = layout.Add("STATIC", sentence.c_str(), SS_NOTIFY | SS_OWNERDRAW, kAbout2Place,
                           kAbout2, FontRole::Text);
    layout.Add("BUTTON", "OK", BS_PUSHBUTTON | WS_TABSTOP, kOkPlace, kOk, FontRole::Text);
    // Out of sight, so never a stop of Tab: the focus would vanish there.
    cmdDummy = layout.Add("BUTTON", "Dummy", BS_DEFPUSHBUTTON, kDummyPlace, kDummy, FontRole::Text);
    PlaceLinks();

    const HWND tooltips = AddTooltip(window, lblEmail, "Send Email to Orrin");
    AddTooltip(window, lblURL, "Visit Orrin's web site", tooltips);
  }

  // A link lies exactly over its words in the sentence of lblAbout2.
  void PlaceLinks() {
    for (const auto& [link, before, words] :
         {std::tuple{lblEmail, SentenceBeforeMail(), kMailAddress},
          std::tuple{lblURL, SentenceBeforeWeb(), kShortWebAddress}}) {
      const RECT sentence = layout.Place(kAbout2Place);
      const LONG left = sentence.left + TextExtent(window, layout.Font(FontRole::Text), before).cx;
      const LONG right = left + TextExtent(window, layout.Font(FontRole::Link), words).cx;
      SetWindowPos(link, nullptr, left, sentence.top, right - left, sentence.bottom - sentence.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      SetFont(link, layout.Font(FontRole::Link));
    }
  }

  // The sentence and its links, each in its colour.
  void DrawSentence(const DRAWITEMSTRUCT& item) {
    const HWND label = item.hwndItem;
    const bool link = IsLink(label);
    const bool hot = label == lblEmail ? emailHot : urlHot;
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, !link ? GetSysColor(COLOR_BTNTEXT)
                           : hot ? kLinkUnderPointer
                                 : kLinkAtRest);
    DrawTextAsMeasured(item.hDC, layout.Font(link ? FontRole::Link : FontRole::Text),
                       WindowText(label), item.rcItem);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
      DrawFocusRect(item.hDC, &item.rcItem);
    }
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

  LRESULT OnLabelColour(HDC dc) {
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }

  void OnCommand(int id, int notification) override {
    if (id == kOk && notification == BN_CLICKED) {
      CloseForm(window);
    } else if ((id == kEmail || id == kUrl) && notification == BN_CLICKED) {
      // Whatever the handler does, or fails to do, the box stays silent.
      ShellExecuteW(window, L"open", Wide(id == kEmail ? kMailLink : kWebLink).c_str(), L"",
                    Wide(ProgramFolder()).c_str(), SW_SHOWNORMAL);
    }
  }
};
}  // namespace

void ShowAboutBox() {
  AboutForm form;
  // The frame of the given outer height would cut the OK button off; the
  // box grows just enough to show it with the margin above the first line.
  // It stays where it is put.
  RunForm(form, {kClassName,
                 kCaption,
                 kStyle,
                 WS_EX_TOPMOST,
                 kWidthTwips,
                 kHeightTwips,
                 false,
                 nullptr,
                 Placement::Centred,
                 {},
                 kOkPlace.top + kOkPlace.height + kAbout1Place.top,
                 true});
}
