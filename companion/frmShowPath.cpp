#include "frmShowPath.h"

#include <array>
#include <string>

#include "ConfigRules.h"
#include "Controls.h"
#include "FavouriteRows.h"
#include "FormWindow.h"
#include "TextRules.h"

namespace {
constexpr char kClassName[] = "frmShowPath";
constexpr char kCaption[] = "ShowPath";
// No control box: Done is the only way out.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr int kWidth = 8055;
constexpr int kHeight = 5295;
constexpr int kRows = settings::kFavourites;

constexpr char kExplanation[] =
    "Use this form to display, or remove, the path associated with its friendly name. No other "
    "changes can be made.";

// Blocks per row kind, the row added; the end-to-end tests use these numbers.
enum ControlId {
  kDefaultHeading = 101,
  kFriendlyNameHeading,
  kPathHeading,
  kExplanationLabel,
  kDone,
  kLblCheck = 110,
  kLblNumbers = 120,
  kLblFriendlyName = 130,
  kTxtPath = 140,
  kCmdRemove = 150,
};

constexpr TwipRect kDefaultHeadingPlace{172, 195, 735, 195};
constexpr TwipRect kFriendlyNameHeadingPlace{1387, 195, 1215, 195};
constexpr TwipRect kPathHeadingPlace{4784, 195, 735, 195};
constexpr TwipRect kExplanationPlace{596, 4605, 4035, 435};
constexpr TwipRect kDonePlace{5658, 4605, 1800, 435};

// The first row's places; the others follow below.
constexpr TwipRect kCheckPlace{172, 570, 225, 255};
constexpr TwipRect kNumberPlace{502, 600, 120, 195};
constexpr TwipRect kFriendlyNamePlace{757, 510, 2265, 360};
constexpr TwipRect kPathPlace{3157, 510, 3585, 360};
constexpr TwipRect kRemovePlace{6907, 510, 975, 360};

struct ShowPathForm : FormWindow {
  explicit ShowPathForm(const ShowPathRows& shown) : rows(shown) {}

  const ShowPathRows& rows;
  std::vector<int> removed;
  std::array<HWND, kRows> lblCheck{};
  std::array<HWND, kRows> lblFriendlyName{};
  std::array<HWND, kRows> txtPath{};
  std::array<HWND, kRows> cmdRemove{};
  std::array<bool, kRows> available{};

  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_CTLCOLORSTATIC) return std::nullopt;
    return OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
  }

  HWND FocusFallback() override { return GetDlgItem(window, kDone); }
  void OnClose() override {}  // only Done closes the window

  void OnCreate() override {
    Add("STATIC", "Default", 0, kDefaultHeadingPlace, kDefaultHeading, FontRole::Text);
    Add("STATIC", "Friendly name", 0, kFriendlyNameHeadingPlace, kFriendlyNameHeading,
        FontRole::Text);
    Add("STATIC", "Path", 0, kPathHeadingPlace, kPathHeading, FontRole::Text);
    for (int i = 0; i < kRows; ++i) Fill(i);
    Add("STATIC", kExplanation, SS_CENTER, kExplanationPlace, kExplanationLabel, FontRole::Text);
    Add("BUTTON", "Done", BS_DEFPUSHBUTTON | WS_TABSTOP, kDonePlace, kDone, FontRole::Text);
  }

  void Fill(int i) {
    const bool isDefault = rows[i].isDefault;
    available[i] = rows[i].available;
    const std::string path = SystemUpperCase(rows[i].path);
    lblCheck[i] = Add("STATIC", isDefault ? "X" : "", SS_CENTER | WS_BORDER, InRow(kCheckPlace, i),
                      kLblCheck + i, FontRole::Bold);
    AddRowNumber(layout, kNumberPlace, i, kLblNumbers + i, 0);
    lblFriendlyName[i] = Add("STATIC", rows[i].name.c_str(), SS_NOPREFIX | WS_BORDER,
                             InRow(kFriendlyNamePlace, i), kLblFriendlyName + i, FontRole::Text);
    txtPath[i] = Add("EDIT", path.c_str(), ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP,
                     InRow(kPathPlace, i), kTxtPath + i, FontRole::Text, WS_EX_CLIENTEDGE);
    // The end of a long path is what tells folders apart.
    CaretToEnd(txtPath[i]);
    cmdRemove[i] = Add("BUTTON", "Remove", BS_PUSHBUTTON | WS_TABSTOP, InRow(kRemovePlace, i),
                       kCmdRemove + i, FontRole::Text);
    SetEnabled(cmdRemove[i], RowCanBeRemoved(path, isDefault));
  }

  void OnCommand(int id, int notification) override {
    if (notification != BN_CLICKED) return;
    if (id >= kCmdRemove && id < kCmdRemove + kRows) {
      Remove(id - kCmdRemove);
    } else if (id == kDone) {
      CloseForm(window);
    }
  }

  void Remove(int row) {
    const std::string question = RemovePathQuestion(rows[row].path);
    if (ShowMessage(window, question, "Confirm path removal", MB_YESNO | MB_DEFBUTTON2) != IDYES) {
      return;
    }
    removed.push_back(row);
    SetText(txtPath[row], "");
    available[row] = false;
    for (HWND control : {lblCheck[row], lblFriendlyName[row], txtPath[row]}) {
      InvalidateRect(control, nullptr, TRUE);
    }
    // The focus leaves the button before it is disabled, or the keyboard loses it.
    SetFocus(GetDlgItem(window, kDone));
    SetEnabled(cmdRemove[row], false);
  }

  LRESULT OnColour(HDC dc, HWND control) {
    int colour = COLOR_BTNFACE;
    for (int i = 0; i < kRows; ++i) {
      // White in the standard scheme, and readable in every scheme, which the
      // caption-text colour is not where captions are light.
      if (control == lblCheck[i] || control == lblFriendlyName[i] || control == txtPath[i]) {
        colour = available[i] ? COLOR_WINDOW : COLOR_BTNFACE;
      }
    }
    SetBkColor(dc, GetSysColor(colour));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(colour));
  }
};
}  // namespace

std::vector<int> ShowPathWindow(HWND owner, const ShowPathRows& rows) {
  ShowPathForm form(rows);
  // The frame of the given height would cut the bottom row off; the window
  // grows just enough to show it with the margin above the headings.
  RunForm(form, {kClassName,
                 kCaption,
                 kStyle,
                 0,
                 kWidth,
                 kHeight,
                 false,
                 owner,
                 Placement::Centred,
                 {},
                 kDonePlace.top + kDonePlace.height + kDefaultHeadingPlace.top});
  return form.removed;
}
