// The forms at every display scale: each window laid out again for 96, 120,
// 144 and 192 DPI shows every control's text whole; the configuration
// window's re-layout scales every control; a modal run gives its owner back
// before its window goes; a form and its window let go of each other
// whichever goes first.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ConfigRules.h"
#include "Controls.h"
#include "FileText.h"
#include "FormWindow.h"
#include "Forms.h"
#include "Handles.h"
#include "InputBox.h"
#include "ProgramFolder.h"
#include "ShortcutScript.h"
#include "TempFolder.h"
#include "frmAboutVantrel.h"
#include "frmChangeBrowser.h"
#include "frmConfig.h"
#include "frmConfigIds.h"
#include "frmFrontPage.h"
#include "frmIcon.h"
#include "frmIconLayout.h"
#include "frmReadMe.h"
#include "frmShowPath.h"
#include "frmStartMenu.h"

namespace {
constexpr int kScales[] = {96, 120, 144, 192};

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Utf8(name);
}

// A top-level window of this thread of the given class.
HWND ThreadWindow(const std::string& className) {
  struct Search {
    std::string className;
    HWND found;
  } search{className, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        if (ClassOf(window) != s->className || !IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs a modal entry of a program; once its window of the class shows, the
// check runs on it and the window is destroyed, which ends the entry. A
// window that never shows fails the test after five seconds.
struct WhileShown {
  std::string className;
  std::function<void(HWND)> check;
  bool seen = false;
  ULONGLONG deadline = 0;
};
WhileShown* shown = nullptr;

void CALLBACK LookForWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  if (shown == nullptr) return;
  const HWND window = ThreadWindow(shown->className);
  if (window == nullptr && GetTickCount64() < shown->deadline) return;
  KillTimer(nullptr, timer);
  WhileShown* current = std::exchange(shown, nullptr);
  if (window == nullptr) return;
  current->seen = true;
  current->check(window);
  if (IsWindow(window)) DestroyWindow(window);
}

void RunShown(const std::string& className, const std::function<void()>& entry,
              const std::function<void(HWND)>& check) {
  WhileShown run{className, check, false, GetTickCount64() + 5000};
  shown = &run;
  SetTimer(nullptr, 0, 20, LookForWindow);
  entry();
  shown = nullptr;
  EXPECT_TRUE(run.seen) << className << " did not show";
}

void ChangeDpi(HWND window, int dpi) {
  RECT r;
  GetWindowRect(window, &r);
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&r));
}

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// The room text needs with the flags in the control's font: width and
// height, wrapped within the given width when the flags say so.
SIZE Needed(HWND control, const std::wstring& text, UINT flags, int width) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{r.right, r.bottom};
}

std::string FaceOf(HWND control) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return Utf8(face);
}

TEXTMETRICW Metrics(HWND control) {
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics;
}

int FontHeight(HWND control) { return Metrics(control).tmHeight; }

// Every control of the window whose text does not fit it, named with what
// it needs and what it has.
std::vector<std::string> ClippedTexts(HWND form, int dpi) {
  std::vector<std::string> faults;
  std::vector<HWND> controls;
  EnumChildWindows(
      form,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  for (HWND control : controls) {
    const std::string kind = ClassOf(control);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
    RECT client;
    GetClientRect(control, &client);
    SIZE room{client.right, client.bottom};
    SIZE need{0, 0};
    UINT flags = DT_EXPANDTABS;
    if (kind == "Static") {
      const DWORD type = style & SS_TYPEMASK;
      // A label of no size only names the control after it for a screen reader.
      if (text.empty() || room.cx == 0 || (style & SS_ELLIPSISMASK) != 0 ||
          (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT)) {
        continue;
      }
      flags |= DT_WORDBREAK | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
      need = Needed(control, text, flags, room.cx);
    } else if (kind == "Button") {
      const DWORD type = style & BS_TYPEMASK;
      if (text.empty()) continue;
      flags |= (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
      const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
      if (push) {
        // The frame and the focus rectangle take their edges; the frame
        // may cover a line of the leading above the characters.
        room.cx -= 2 * Scaled(3, dpi);
        room.cy -= 2;
      } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
                 type == BS_AUTORADIOBUTTON) {
        room.cx -= Scaled(13 + 4, dpi);  // the box and its gap
        // No room beside the box: the text only names the button for a
        // screen reader.
        if (room.cx <= 0) continue;
      } else if (type == BS_GROUPBOX) {
        room.cx -= 2 * Scaled(8, dpi);
        flags = DT_SINGLELINE;
      } else {
        continue;
      }
      need = Needed(control, text, flags, room.cx);
      if (push && (style & BS_MULTILINE)) {
        // Wine's push button wraps its caption again within the width it
        // measured, where the widest line can break once more.
        need.cy = Needed(control, text, flags, need.cx - 1).cy;
      }
    } else if (kind == "Edit" && !(style & ES_MULTILINE)) {
      need = SIZE{0, FontHeight(control)};
    } else if (kind == "ComboBox") {
      need = SIZE{0, FontHeight(control)};
    } else {
      continue;
    }
    // The leading above the first line's characters is no part of them.
    need.cy -= Metrics(control).tmInternalLeading;
    if (need.cx > room.cx || need.cy > room.cy) {
      faults.push_back(kind + " \"" + Utf8(text) + "\" at " + std::to_string(dpi) + " DPI needs " +
                       std::to_string(need.cx) + "x" + std::to_string(need.cy) + ", has " +
                       std::to_string(room.cx) + "x" + std::to_string(room.cy) + " in " +
                       FaceOf(control));
    }
  }
  return faults;
}

void ExpectWholeAtEveryScale(HWND form) {
  for (const int dpi : kScales) {
    ChangeDpi(form, dpi);
    for (const std::string& fault : ClippedTexts(form, dpi)) ADD_FAILURE() << fault;
  }
}

class FormsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The windows that read the settings wrote them where the test runs.
    DeleteFileW(LongPath(SideFile("Vantrel.ini")).c_str());
  }
  TempFolder temp;
};

TEST_F(FormsTest, EachCompanionWindowShowsEveryTextWholeAtEveryScale) {
  RunShown("frmAboutVantrel", ShowAboutBox, ExpectWholeAtEveryScale);
  RunShown(
      "frmChangeBrowser", [] { ChangeBrowserWindow(nullptr); }, ExpectWholeAtEveryScale);
  RunShown(
      icon_layout::kWindowClass, [] { ChooseIconWindow(nullptr); }, ExpectWholeAtEveryScale);
  // Names of words at their limit; the paths scroll.
  ShowPathRows rows;
  for (ShowPathRow& row : rows) row = {"Photographs and work", "C:\\WINDOWS", false, true};
  rows[0].isDefault = true;
  RunShown(
      "frmShowPath", [&] { ShowPathWindow(nullptr, rows); }, ExpectWholeAtEveryScale);
  RunShown(
      "VantrelInputBox",
      [] {
        InputBox(nullptr, "Enter the full path of the browser to be used.", "Select", "C:\\x.exe",
                 POINT{10, 10});
      },
      ExpectWholeAtEveryScale);
  const std::string readme = temp / "Readme.txt";
  ASSERT_EQ(WriteWholeFile(readme, "Vantrel by Kelm\r\n\r\nA line of the read-me.\r\n"), 0u);
  RunShown(
      "frmReadMe", [&] { RunReadMe(readme); }, ExpectWholeAtEveryScale);
}

HWND ChildWithText(HWND form, const std::string& text) {
  for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (WindowText(child) == text) return child;
  }
  return nullptr;
}

RECT PlaceIn(HWND form, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Which pixels of a control's client area it draws in another colour than
// the button face, row by row.
struct Ink {
  int width = 0;
  std::vector<bool> pixels;
  bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Ink InkOf(HWND control) {
  RECT client;
  GetClientRect(control, &client);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  const HDC memory = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(memory, bitmap);
  SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory),
               PRF_CLIENT | PRF_ERASEBKGND);
  GdiFlush();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const uint32_t faceBits = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  Ink ink{client.right, {}};
  const auto* pixel = static_cast<const uint32_t*>(bits);
  for (int i = 0; i < client.right * client.bottom; ++i) {
    ink.pixels.push_back((pixel[i] & 0xFFFFFF) != faceBits);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return ink;
}

// Each link of the About box lies over its words in the sentence: drawn
// alone, the link and the sentence put the same ink in the same columns
// above the link's underline, at every scale, and the sentence fits.
void ExpectLinksOverTheirWords(HWND form) {
  const HWND sentence = ChildWithText(form, " Email orrin@kelm.example  or visit kelm.example");
  ASSERT_NE(sentence, nullptr);
  for (const int dpi : kScales) {
    ChangeDpi(form, dpi);
    const RECT line = PlaceIn(form, sentence);
    const Ink words = InkOf(sentence);
    for (const char* text : {"orrin@kelm.example", "kelm.example"}) {
      const HWND link = ChildWithText(form, text);
      ASSERT_NE(link, nullptr) << text;
      const RECT place = PlaceIn(form, link);
      EXPECT_EQ(place.top, line.top) << text << " at " << dpi << " DPI";
      EXPECT_LE(place.right, line.right) << text << " at " << dpi << " DPI";
      const Ink linked = InkOf(link);
      const int above = Metrics(link).tmAscent;
      const int offset = place.left - line.left;
      int misses = 0;
      for (int y = 0; y < above; ++y) {
        for (int x = 0; x < linked.width && offset + x < words.width; ++x) {
          misses += linked.At(x, y) != words.At(offset + x, y);
        }
      }
      EXPECT_EQ(misses, 0) << text << " at " << dpi << " DPI lies off its words";
    }
  }
}

TEST_F(FormsTest, AboutBoxLinksLieOverTheirWordsAtEveryScale) {
  RunShown("frmAboutVantrel", ShowAboutBox, ExpectLinksOverTheirWords);
}

// The help panel shown, every topic's title and text in it.
TEST_F(FormsTest, ConfigurationWindowWithEveryHelpTopicIsWholeAtEveryScale) {
  RunShown(
      config_ids::kWindowClass, [] { RunConfiguration(); },
      [](HWND form) {
        SendMessageW(form, WM_COMMAND, MAKEWPARAM(config_ids::kHelp, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(form, config_ids::kHelp)));
        for (int place = static_cast<int>(HelpPlace::Background);
             place <= static_cast<int>(HelpPlace::Done); ++place) {
          const HelpTopic* topic = HelpFor(static_cast<HelpPlace>(place));
          ASSERT_NE(topic, nullptr);
          SetText(GetDlgItem(form, config_ids::kFraHelp), topic->title);
          SetText(GetDlgItem(form, config_ids::kLblHelp), topic->text);
          ExpectWholeAtEveryScale(form);
        }
      });
}

TEST_F(FormsTest, InstallerPagesShowEveryTextWholeAtEveryScale) {
  ShortcutScript script;
  const SpecialFolders folders{temp / "Desktop", temp.path()};
  for (const bool checkFailed : {false, true}) {
    WindowStep step;
    StartMenuForm chooser(script, folders, step);
    FrontPageForm front(
        chooser,
        checkFailed ? std::optional<std::string>("The folder cannot be written.") : std::nullopt,
        step);
    ASSERT_TRUE(front.Create(nullptr));
    ASSERT_TRUE(chooser.Create(front.window, "Vantrel by Kelm"));
    for (HWND form : {front.window, chooser.window}) {
      ShowWindow(form, SW_SHOWNOACTIVATE);
      ExpectWholeAtEveryScale(form);
      // The chooser ends the installation when it goes: the test's forms go
      // without their procedures.
      SetWindowLongPtrW(form, GWLP_USERDATA, 0);
    }
    DestroyWindow(chooser.window);
    DestroyWindow(front.window);
  }
}

struct Size {
  int width, height;
};

Size SizeOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

// Within a pixel of half as large again: each place is rounded for itself.
void ExpectHalfAsLargeAgain(const Size& before, const Size& after, const std::string& what) {
  EXPECT_LE(std::abs(after.width * 2 - before.width * 3), 3) << what << " width";
  EXPECT_LE(std::abs(after.height * 2 - before.height * 3), 3) << what << " height";
}

TEST_F(FormsTest, ConfigurationWindowIsLaidOutAgainFor144Dpi) {
  RunShown(
      config_ids::kWindowClass, [] { RunConfiguration(); },
      [](HWND form) {
        ChangeDpi(form, 96);
        std::vector<std::pair<HWND, Size>> before;
        for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
          // A drop-down list's closed height is its font's, not its place's.
          if (ClassOf(child) != "ComboBox") before.emplace_back(child, SizeOf(child));
        }
        ASSERT_GT(before.size(), 40u);
        const Size formBefore = SizeOf(form);
        const int fontBefore = FontHeight(GetDlgItem(form, config_ids::kDone));

        RECT suggested{100, 50, 100 + formBefore.width * 3 / 2, 50 + formBefore.height * 3 / 2};
        SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(144, 144),
                     reinterpret_cast<LPARAM>(&suggested));

        ExpectHalfAsLargeAgain(formBefore, SizeOf(form), "the window");
        RECT placed;
        GetWindowRect(form, &placed);
        EXPECT_EQ(placed.left, 100);
        EXPECT_EQ(placed.top, 50);
        for (const auto& [child, size] : before) {
          ExpectHalfAsLargeAgain(size, SizeOf(child),
                                 ClassOf(child) + " " + std::to_string(GetDlgCtrlID(child)));
        }
        EXPECT_NEAR(FontHeight(GetDlgItem(form, config_ids::kDone)), fontBefore * 1.5, 2);
      });
}

// A form that notes every message it hears beyond the common ones.
struct HeardForm : FormWindow {
  explicit HeardForm(std::vector<UINT>& log) : heard(log) {}
  std::optional<LRESULT> OnOtherMessage(UINT message, WPARAM, LPARAM) override {
    heard.push_back(message);
    return std::nullopt;
  }
  std::vector<UINT>& heard;
};

// An unseen owner, as the installer gives its pages.
UniqueWindow MakeOwner() {
  return UniqueWindow(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                      GetModuleHandleW(nullptr), nullptr));
}

const FormFrame kHeardFrame{"FormsTestHeard", "heard", WS_POPUP | WS_CAPTION, 0, 1500, 1000, false,
                            nullptr};

// The owner goes first: the form hears its window's end and then holds no
// handle of a window that is gone.
TEST_F(FormsTest, FormWhoseOwnerGoesFirstLetsGoOfItsWindow) {
  UniqueWindow owner = MakeOwner();
  std::vector<UINT> heard;
  HeardForm form(heard);
  FormFrame frame = kHeardFrame;
  frame.owner = owner.get();
  ASSERT_TRUE(CreateForm(form, frame));
  const HWND made = form.window;
  owner.reset();
  EXPECT_FALSE(IsWindow(made));
  EXPECT_EQ(form.window, nullptr);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), static_cast<UINT>(WM_NCDESTROY));
}

// The form goes first, as on the installer's early way out: its window goes
// with it, and the owner's end reaches nothing of the form.
TEST_F(FormsTest, FormGoneBeforeItsOwnerTakesItsWindowAndHearsNothingMore) {
  UniqueWindow owner = MakeOwner();
  std::vector<UINT> heard;
  std::optional<HeardForm> form(std::in_place, heard);
  FormFrame frame = kHeardFrame;
  frame.owner = owner.get();
  ASSERT_TRUE(CreateForm(*form, frame));
  const HWND made = form->window;
  const std::size_t heardWhileAlive = heard.size();
  form.reset();
  EXPECT_FALSE(IsWindow(made));
  owner.reset();
  EXPECT_EQ(heard.size(), heardWhileAlive);
}

// The owner hears it is enabled again while the modal window still exists,
// so the system can hand it the activation.
struct OwnerWatch {
  HWND modal = nullptr;
  bool disabledWhileShown = false;
  bool enabledBeforeGone = false;
};
OwnerWatch* watch = nullptr;

LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENABLE && wParam && watch != nullptr && watch->modal != nullptr) {
    watch->enabledBeforeGone = IsWindow(watch->modal) != FALSE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(FormsTest, ModalRunDisablesItsOwnerAndEnablesItBeforeTheWindowGoes) {
  WNDCLASSW ownerClass{};
  ownerClass.lpfnWndProc = OwnerProcedure;
  ownerClass.hInstance = GetModuleHandleW(nullptr);
  ownerClass.lpszClassName = L"FormsTestOwner";
  RegisterClassW(&ownerClass);
  const HWND owner = CreateWindowExW(0, L"FormsTestOwner", L"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                     100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(owner, nullptr);
  ShowWindow(owner, SW_SHOWNORMAL);
  OwnerWatch seen;
  watch = &seen;
  std::string answer = "not asked";
  RunShown(
      "VantrelInputBox",
      [&] {
        answer = InputBox(owner, "Prompt", "Title", "offered", POINT{20, 20});
      },
      [&](HWND box) {
        seen.modal = box;
        seen.disabledWhileShown = IsWindowEnabled(owner) == FALSE;
        SendMessageW(box, WM_COMMAND, IDCANCEL, 0);
      });
  watch = nullptr;
  EXPECT_TRUE(seen.disabledWhileShown);
  EXPECT_TRUE(seen.enabledBeforeGone);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(answer, "");
  DestroyWindow(owner);
}
}  // namespace
