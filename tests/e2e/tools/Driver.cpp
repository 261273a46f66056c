// driver: finds the windows of other processes, reads them and drives them,
// for the e2e scenarios. One fact per output line; see kCommands.

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FileText.h"
#include "Screen.h"
#include "ShellLinkClient.h"
#include "ShortcutFile.h"
#include "ToolSupport.h"

namespace {

// Runs one subcommand per process: main looks the first word up in kCommands, wraps the remaining
// words in Args and calls the matching function, which prints facts on stdout and returns an exit
// code. Functions report failure by throwing, and main turns a UsageError into a usage text with
// kExitUsage and other standard exceptions into kExitNotFound. What may take time to appear or
// vanish is polled through WaitUntil. Questions to a window go through SendMessageTimeoutW, so a
// stuck program cannot hold the driver for good, while clicks, keys and close requests are posted
// and not waited for.
constexpr unsigned kPollMs = 50;
constexpr unsigned kMessageBoxTextId = 0xFFFF;

const char kUsageNotes[] =
    "HWND in hexadecimal (0x1a2b); waits time out after 5000 ms unless told. In one-line\n"
    "texts CR, LF and TAB show as \\r, \\n and \\t.\n";

// The condition is tested before the clock, so a timeout of 0 still gets one look. With 120 ms and
// a quick test the looks fall at about 0, 50, 100 and 150 ms, and the one at 150 is the last. The
// wait can thus overrun by one pause plus the time the condition itself takes.
bool WaitUntil(unsigned timeoutMs, const std::function<bool()>& done) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(kPollMs);
  }
}

// The callback has no captures, as a plain function pointer is needed, so the vector travels
// through the LPARAM. Returning TRUE keeps the enumeration going. The result is a snapshot: a
// window in it may be gone by the time a caller looks at it.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND hwnd, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// All descendants, in the order EnumChildWindows gives them.
std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> windows;
  EnumChildWindows(
      parent,
      [](HWND hwnd, LPARAM found) {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// Turns a stale or mistyped handle into a clear error at the start of a command, before other
// calls fail on it one by one. The window belongs to another process and can still vanish
// afterwards.
HWND ExistingWindow(const std::string& word) {
  const HWND hwnd = ParseHwnd(word);
  if (!IsWindow(hwnd)) throw NotFound("no window " + word);
  return hwnd;
}

// Gives an empty string when the window has died, since the buffer starts out empty.
std::string ClassOf(HWND hwnd) {
  wchar_t name[256] = L"";
  GetClassNameW(hwnd, name, 256);
  return Utf8(name);
}

// The caption as the window manager keeps it: no message to the owner, so
// it is safe on any window while searching.
std::string CaptionOf(HWND hwnd) {
  // Longer captions are cut at 1023 units. TextOf has no such limit, but has to wait for the
  // window's owner.
  wchar_t caption[1024] = L"";
  GetWindowTextW(hwnd, caption, 1024);
  return Utf8(caption);
}

// Stays 0 when the window no longer exists.
DWORD ProcessOf(HWND hwnd) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  return pid;
}

unsigned ControlId(HWND hwnd) { return static_cast<unsigned>(GetDlgCtrlID(hwnd)); }

// Keeps two results apart: a failed or timed-out call throws, while the message's own answer, 0
// included, is returned for the caller to judge. Pointers in lparam work across processes only for
// system messages that Windows marshals, such as WM_GETTEXT and WM_SETTEXT, not for messages a
// program defines itself.
LRESULT Send(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, unsigned timeoutMs) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, message, wparam, lparam, SMTO_ABORTIFHUNG, timeoutMs, &result)) {
    throw NotFound("no answer from " + HwndText(hwnd));
  }
  return static_cast<LRESULT>(result);
}

// Asked through WM_GETTEXT: another process's edit box keeps its text to
// itself, so GetWindowText would not see it. Printed in UTF-8.
std::string TextOf(HWND hwnd, unsigned timeoutMs) {
  DWORD_PTR units = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &units)) {
    throw NotFound("no answer from " + HwndText(hwnd));
  }
  // One unit more than the reported length, for the terminator that WM_GETTEXT writes and counts
  // in the buffer size. For a length of 5 the buffer has 6 units.
  std::wstring text(units + 1, L'\0');
  const auto copied = static_cast<size_t>(
      Send(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), timeoutMs));
  // The text may change between the two messages. If 5 units were announced and 3 copied, 3
  // remain; an answer above 5 is capped at 5, so neither the terminator nor anything beyond the
  // buffer is taken for text.
  text.resize(std::min(copied, text.size() - 1));
  return Utf8(text);
}

// Keeps a multi-line text on its output line.
std::string OneLine(const std::string& text) {
  std::string line;
  for (const char c : text) {
    switch (c) {
      case '\r':
        line += "\\r";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\t':
        line += "\\t";
        break;
      default:
        line += c;
    }
  }
  return line;
}

// Written by length and not as a format, so percent signs and NUL characters in a window's text
// come out as they are.
void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

// Check boxes, radio buttons and group boxes have the class "Button" too, so the class alone does
// not tell. The kind is a number in the low style bits, hence the mask and the comparison with
// whole values.
bool IsPushButton(HWND hwnd) {
  const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
  return ClassOf(hwnd) == "Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// A dialog holding only statics and buttons, the text in the static with
// id 0xFFFF: what MessageBox makes, and not an ordinary dialog of the
// program that may stand behind the box.
bool IsMessageBox(HWND hwnd) {
  // #32770 is the system's class for dialogs. Testing it first spares the walk through the
  // children for almost every window on the desktop.
  if (ClassOf(hwnd) != "#32770" || !IsWindowVisible(hwnd)) return false;
  bool hasText = false;
  for (const HWND child : ChildWindows(hwnd)) {
    const std::string name = ClassOf(child);
    // A single child of another class, such as an edit box, settles that this is not a message
    // box.
    if (name != "Static" && name != "Button") return false;
    hasText = hasText || (name == "Static" && ControlId(child) == kMessageBoxTextId);
  }
  return hasText;
}

int Find(Args& args) {
  const auto title = args.One("--title");
  const auto className = args.One("--class");
  const auto pidWord = args.One("--pid");
  // Only the value "1" counts; any other word leaves hidden windows out.
  const bool hiddenToo = args.One("--hidden").value_or("0") == "1";
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // With no criterion, every visible window would match and the result would be whichever came
  // first.
  if (!title && !className && !pidWord) throw UsageError("find needs --title, --class or --pid");
  const DWORD pid = pidWord ? static_cast<DWORD>(ParseNumber(*pidWord)) : 0;

  HWND found = nullptr;
  const bool inTime = WaitUntil(timeoutMs, [&] {
    for (const HWND hwnd : TopLevelWindows()) {
      // All criteria given must hold together, and one left out matches everything. Title and
      // class are compared whole and with case, so "Note" does not find "Notes".
      if ((hiddenToo || IsWindowVisible(hwnd)) && (!title || CaptionOf(hwnd) == *title) &&
          (!className || ClassOf(hwnd) == *className) && (!pidWord || ProcessOf(hwnd) == pid)) {
        found = hwnd;
        return true;
      }
    }
    return false;
  });
  if (!inTime) throw NotFound("no such window");
  PrintLine(HwndText(found));
  return kExitDone;
}

int Gone(Args& args) {
  // Parsed without ExistingWindow on purpose: a window that has already gone is the success this
  // command waits for, not an error.
  const HWND hwnd = ParseHwnd(args.Next("HWND"));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  if (!WaitUntil(timeoutMs, [&] { return !IsWindow(hwnd); })) {
    throw NotFound(HwndText(hwnd) + " is still there");
  }
  return kExitDone;
}

int Info(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  const RECT rect = WindowRect(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  PrintLine("class=" + ClassOf(hwnd));
  // Asked of the window itself through WM_GETTEXT, unlike the caption that find compares, so a
  // hung window makes the command fail here after the class line is printed.
  PrintLine("title=" + OneLine(TextOf(hwnd, timeoutMs)));
  std::printf("rect=%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  // A size only, since the client rectangle starts at 0,0; the rect line above holds screen edges.
  std::printf("client=%ld %ld\n", client.right - client.left, client.bottom - client.top);
  std::printf("style=0x%08lx\n", static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_STYLE)));
  std::printf("exstyle=0x%08lx\n", static_cast<unsigned long>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  std::printf("visible=%d\n", IsWindowVisible(hwnd) ? 1 : 0);
  std::printf("enabled=%d\n", IsWindowEnabled(hwnd) ? 1 : 0);
  std::printf("pid=%lu\n", ProcessOf(hwnd));
  // Taken from the screen and not from the window named, so it is the same for whichever HWND is
  // given.
  std::printf("dpi=%d\n", ScreenDpi());
  return kExitDone;
}

int Controls(Args& args) {
  const HWND parent = ExistingWindow(args.Next("HWND"));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  for (const HWND child : ChildWindows(parent)) {
    RECT rect = WindowRect(child);
    // Turns screen edges into coordinates of the control's direct parent, which for a nested
    // control is not the window named on the command line. The RECT is passed as two points, top
    // left and bottom right.
    MapWindowPoints(HWND_DESKTOP, GetAncestor(child, GA_PARENT), reinterpret_cast<POINT*>(&rect),
                    2);
    char fields[512];
    std::snprintf(fields, sizeof fields, "%s\t%u\t%s\t%d\t%d\t%ld\t%ld\t%ld\t%ld\t",
                  HwndText(child).c_str(), ControlId(child), ClassOf(child).c_str(),
                  IsWindowVisible(child) ? 1 : 0, IsWindowEnabled(child) ? 1 : 0, rect.left,
                  rect.top, rect.right, rect.bottom);
    // The text is added outside the fixed buffer, so its length is not bounded by it. It stands
    // last on the line, after the tab-separated fields.
    PrintLine(fields + OneLine(TextOf(child, timeoutMs)));
  }
  return kExitDone;
}

// Searches nested controls as well as direct children. When several share an id, the first in
// enumeration order is the one printed.
int Child(Args& args) {
  const HWND parent = ExistingWindow(args.Next("HWND"));
  const auto id = ParseNumber(args.Next("ID"));
  args.End();
  for (const HWND child : ChildWindows(parent)) {
    if (ControlId(child) == id) {
      PrintLine(HwndText(child));
      return kExitDone;
    }
  }
  throw NotFound("no control " + std::to_string(id) + " in " + HwndText(parent));
}

int Text(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  const auto out = args.One("--out");
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // Read before the output is chosen, so a window that does not answer leaves no file behind.
  const std::string text = TextOf(hwnd, timeoutMs);
  if (!out) {
    PrintLine(text);
    return kExitDone;
  }
  if (WriteWholeFile(*out, text) != 0) throw std::runtime_error("cannot write " + *out);
  // Counts UTF-8 bytes, not characters: "é" counts as 2. The file gets the text alone, while the
  // printed form has a LF added.
  std::printf("bytes=%zu\n", text.size());
  return kExitDone;
}

// Posted, as the close box leads to it, and without waiting for the answer.
int Close(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  args.End();
  if (!PostMessageW(hwnd, WM_CLOSE, 0, 0)) throw NotFound("cannot post to " + HwndText(hwnd));
  return kExitDone;
}

// Posted: a click that opens a modal message box must not hold the driver.
int Click(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  args.End();
  if (!PostMessageW(hwnd, BM_CLICK, 0, 0)) throw NotFound("cannot post to " + HwndText(hwnd));
  return kExitDone;
}

int SetText(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  const std::string text = args.Next("TEXT");
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // The temporary wide string lives until the end of this full expression, which is long enough
  // only because Send waits for the answer. Posting the message instead would leave the pointer
  // dangling.
  if (!Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()), timeoutMs)) {
    throw NotFound(HwndText(hwnd) + " refused the text");
  }
  return kExitDone;
}

struct KeyName {
  const char* name;
  UINT vk;
};

// Names are matched exactly and in capitals. The usage text of "key" in kCommands repeats them, so
// a new name belongs in both places.
constexpr KeyName kKeys[] = {
    {"RETURN", VK_RETURN}, {"ESCAPE", VK_ESCAPE}, {"TAB", VK_TAB},   {"SPACE", VK_SPACE},
    {"UP", VK_UP},         {"DOWN", VK_DOWN},     {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT},
    {"HOME", VK_HOME},     {"END", VK_END},       {"BACK", VK_BACK}, {"DELETE", VK_DELETE},
    {"APPS", VK_APPS},
};

UINT ParseKey(const std::string& word) {
  for (const KeyName& key : kKeys) {
    if (word == key.name) return key.vk;
  }
  const auto vk = ParseNumber(word);
  // 0 is no key, and 0xFE is the highest virtual-key code.
  if (vk == 0 || vk > 0xFE) throw UsageError("not a virtual key: " + word);
  return static_cast<UINT>(vk);
}

// The keys some loops act on only as characters, never seeing the key
// itself. A window that translates its own messages gets them twice.
char CharOf(UINT vk) {
  switch (vk) {
    case VK_RETURN:
      return '\r';
    case VK_ESCAPE:
      return '\x1b';
    case VK_TAB:
      return '\t';
    case VK_BACK:
      return '\b';
    default:
      // 0 tells Key to post no WM_CHAR. SPACE is among these: it goes out as key down and key up
      // alone.
      return 0;
  }
}

// VK_PRIOR to VK_DOWN is the unbroken run 0x21 to 0x28: Page Up, Page Down, End, Home and the four
// arrows. The extended bit tells these keys from their twins on the numeric keypad, which have the
// same scan codes.
bool IsExtendedKey(UINT vk) {
  return (vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_INSERT || vk == VK_DELETE;
}

int Key(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  std::vector<UINT> keys;
  // All words are parsed before the first message goes out, so a mistyped key name at the end
  // posts none of the keys before it.
  for (const std::string& word : args.Rest()) keys.push_back(ParseKey(word));
  if (keys.empty()) throw UsageError("missing VK");
  for (const UINT vk : keys) {
    // lParam as the keyboard gives it: repeat count 1, scan code, extended bit.
    const LPARAM down = 1 | (static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16) |
                        (IsExtendedKey(vk) ? LPARAM{1} << 24 : 0);
    // Bit 30 says the key was down before and bit 31 that it is being released. For an extended
    // key with scan code 0x50, down is 0x01500001 and up is 0xC1500001.
    const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
    // The messages are queued in the order a real key press gives them, and after a failed post
    // the rest are skipped. Posting does not change the keyboard state, so a program that asks
    // GetKeyState does not see the key as held.
    bool posted = PostMessageW(hwnd, WM_KEYDOWN, vk, down);
    if (CharOf(vk)) posted = posted && PostMessageW(hwnd, WM_CHAR, CharOf(vk), down);
    posted = posted && PostMessageW(hwnd, WM_KEYUP, vk, up);
    if (!posted) throw NotFound("cannot post to " + HwndText(hwnd));
  }
  return kExitDone;
}

int Focus(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  args.End();
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  // GetFocus would answer only for the driver's own thread. The handle given merely selects the
  // thread, so the focus printed may lie in another window of that thread, or be null when none
  // has it.
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(hwnd, nullptr), &info)) {
    throw NotFound("no thread information for " + HwndText(hwnd));
  }
  PrintLine(HwndText(info.hwndFocus));
  return kExitDone;
}

int Foreground(Args& args) {
  args.End();
  // May be null for a moment, for example while activation passes from one window to another.
  PrintLine(HwndText(GetForegroundWindow()));
  return kExitDone;
}

// Covered pixels are those the icon paints the same on black and on white;
// all of them must be on the screen as the icon draws them.
bool ShowsIcon(const Pixels& shown, HICON icon) {
  const Pixels onBlack = DrawnIcon(icon, shown.width, shown.height, RGB(0, 0, 0));
  const Pixels onWhite = DrawnIcon(icon, shown.width, shown.height, RGB(255, 255, 255));
  long covered = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      // A transparent pixel comes out black on one and white on the other, and a half-transparent
      // one differs too; both are skipped because the box's background shows through them. An
      // opaque red pixel is red on both and must be red on the screen.
      if (onBlack.Rgb(x, y) != onWhite.Rgb(x, y)) continue;
      if (shown.Rgb(x, y) != onBlack.Rgb(x, y)) return false;
      ++covered;
    }
  }
  // An icon with no opaque pixel would otherwise pass without a single comparison.
  return covered > 0;
}

// Wine keeps icons per process, so the box's STM_GETICON never equals the
// driver's own LoadIcon: the icon is told by the pixels it shows instead.
// The box may not be painted yet when it is first seen, hence the wait.
std::string IconName(HWND box, unsigned timeoutMs) {
  HWND iconStatic = nullptr;
  for (const HWND child : ChildWindows(box)) {
    // The tests run from left to right, so STM_GETICON is sent only to visible statics of the icon
    // kind. A static that holds no icon answers 0 and is passed over.
    if (ClassOf(child) == "Static" && IsWindowVisible(child) &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        Send(child, STM_GETICON, 0, 0, timeoutMs)) {
      iconStatic = child;
    }
  }
  // Without an icon control there is nothing to wait for, so a box without an icon is answered at
  // once.
  if (!iconStatic) return "none";

  const std::pair<const char*, LPCWSTR> kIcons[] = {{"hand", IDI_HAND},
                                                    {"question", IDI_QUESTION},
                                                    {"exclamation", IDI_EXCLAMATION},
                                                    {"asterisk", IDI_ASTERISK}};
  const char* found = nullptr;
  // The result is not needed, as found stays null when time runs out. An icon that matches none of
  // the four therefore costs the whole timeout before "unknown" is returned.
  WaitUntil(timeoutMs, [&] {
    // Taken anew on each look, since the box may move between two of them.
    RECT rect{};
    GetClientRect(iconStatic, &rect);
    MapWindowPoints(iconStatic, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    const Pixels shown = CaptureScreen(rect);
    for (const auto& [name, id] : kIcons) {
      // Icons loaded with a null module are shared system icons, which must not be destroyed, so
      // none is freed here.
      if (ShowsIcon(shown, LoadIconW(nullptr, id))) {
        found = name;
        return true;
      }
    }
    return false;
  });
  return found ? found : "unknown";
}

int MsgBox(Args& args) {
  const auto pidWord = args.One("--pid");
  const auto answer = args.One("--answer");
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // The 0 stands in when the option is absent and is never compared then, because the tests below
  // ask for pidWord first; answerId is guarded by answer in the same way.
  const DWORD pid = pidWord ? static_cast<DWORD>(ParseNumber(*pidWord)) : 0;
  const unsigned answerId = answer ? static_cast<unsigned>(ParseNumber(*answer)) : 0;

  HWND box = nullptr;
  const bool inTime = WaitUntil(timeoutMs, [&] {
    for (const HWND hwnd : TopLevelWindows()) {
      if ((!pidWord || ProcessOf(hwnd) == pid) && IsMessageBox(hwnd)) {
        box = hwnd;
        return true;
      }
    }
    return false;
  });
  if (!inTime) throw NotFound("no message box");

  std::vector<HWND> buttons;
  std::string text;
  for (const HWND child : ChildWindows(box)) {
    if (IsPushButton(child) && IsWindowVisible(child)) buttons.push_back(child);
    if (ClassOf(child) == "Static" && ControlId(child) == kMessageBoxTextId) {
      text = TextOf(child, timeoutMs);
    }
  }
  // Enumeration order need not be the order on the screen. Sorting by the left edge makes the ids
  // read as a user sees the buttons.
  std::sort(buttons.begin(), buttons.end(),
            [](HWND a, HWND b) { return WindowRect(a).left < WindowRect(b).left; });
  std::string ids;
  unsigned defaultId = 0;
  HWND answerButton = nullptr;
  for (const HWND button : buttons) {
    // A Yes/No box gives "6,7" when Yes (IDYES, 6) stands left of No (IDNO, 7).
    ids += (ids.empty() ? "" : ",") + std::to_string(ControlId(button));
    // If no button has the default style, defaultId keeps its 0, which the usage text announces.
    if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      defaultId = ControlId(button);
    }
    if (answer && ControlId(button) == answerId) answerButton = button;
  }
  PrintLine("hwnd=" + HwndText(box));
  PrintLine("title=" + OneLine(TextOf(box, timeoutMs)));
  PrintLine("text=" + OneLine(text));
  PrintLine("icon=" + IconName(box, timeoutMs));
  PrintLine("buttons=" + ids);
  std::printf("default=%u\n", defaultId);
  if (!answer) return kExitDone;

  // Checked only after the facts are printed, so a scenario that names a wrong button still sees
  // which ones the box has.
  if (!answerButton) throw NotFound("no button " + *answer + " in the box");
  // Pushes the facts out before the click and the wait, so a reader at the other end of a pipe has
  // them even while the box stays open.
  std::fflush(stdout);
  if (!PostMessageW(answerButton, BM_CLICK, 0, 0)) throw NotFound("cannot click the button");
  // The click is only posted, so the box's disappearance is the proof that it took effect. The
  // timeout starts afresh here, apart from the time spent finding the box.
  if (!WaitUntil(timeoutMs, [&] { return !IsWindow(box); })) {
    throw NotFound("the box is still there after the click");
  }
  return kExitDone;
}

RECT RectOf(const std::string& word) {
  // The word 0 parses to a null handle and selects the whole screen. Any other handle must belong
  // to a living window.
  if (ParseHwnd(word) == nullptr) return ScreenRect();
  return WindowRect(ExistingWindow(word));
}

int CountPixels(Args& args) {
  const RECT rect = RectOf(args.Next("HWND"));
  const auto colours = args.All("--rgb");
  args.End();
  if (colours.empty()) throw UsageError("pixels needs --rgb");
  std::vector<uint32_t> wanted;
  for (const std::string& colour : colours) {
    // Exactly six hex digits, so that a short form or a "#" or "0x" in front is refused instead of
    // being read as some other colour.
    if (colour.size() != 6 || colour.find_first_not_of("0123456789abcdefABCDEF") != colour.npos) {
      throw UsageError("not RRGGBB: " + colour);
    }
    wanted.push_back(static_cast<uint32_t>(ParseNumber(colour, 16)));
  }
  // One capture serves all colours, so the counts belong to the same moment and can be compared
  // with each other.
  const Pixels pixels = CaptureScreen(rect);
  for (const uint32_t rgb : wanted) {
    long count = 0;
    for (int y = 0; y < pixels.height; ++y) {
      // Adds 1 for each exact match; a colour that is off by one step in one channel does not
      // count.
      for (int x = 0; x < pixels.width; ++x) count += pixels.Rgb(x, y) == rgb;
    }
    std::printf("%06X=%ld\n", rgb, count);
  }
  return kExitDone;
}

int Shot(Args& args) {
  const RECT rect = RectOf(args.Next("HWND"));
  const std::string path = args.Next("FILE");
  args.End();
  SaveBmp(CaptureScreen(rect), path);
  return kExitDone;
}

int Resolve(Args& args) {
  const std::string file = args.Next("LINK");
  args.End();
  const std::optional<LinkFacts> link = ReadShortcut(file);
  if (!link) throw NotFound("cannot read the shortcut " + file);
  PrintLine("path=" + link->path);
  // Only the arguments are escaped: Windows allows no CR, LF or TAB in file and folder names.
  PrintLine("arguments=" + OneLine(link->arguments));
  PrintLine("dir=" + link->directory);
  return kExitDone;
}

// Through the shortcut component as the installer calls it, so a scenario's
// shortcuts are made as real ones are.
int MakeLink(Args& args) {
  const std::string dll = args.Next("DLL");
  const std::string folder = args.Next("FOLDER");
  const std::string name = args.Next("NAME");
  const std::string target = args.Next("TARGET");
  args.End();
  // The library object is a temporary, so the DLL is loaded, called and freed within this
  // statement. An empty optional also differs from 1, so a DLL that cannot be loaded and a link
  // that was not made end in the same error.
  if (ShellLinkLibrary(dll).Create(folder, name, target, "") != 1) {
    throw NotFound("cannot make the shortcut " + name + " in " + folder);
  }
  return kExitDone;
}

int Cursor(Args& args) {
  args.End();
  POINT point{};
  if (!GetCursorPos(&point)) throw NotFound("no cursor position");
  std::printf("%ld %ld\n", point.x, point.y);
  return kExitDone;
}

int Checked(Args& args) {
  const HWND button = ExistingWindow(args.Next("HWND"));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // 0 is unchecked, 1 checked and 2 the third, indeterminate state. A window that does not know
  // the message answers 0 as well.
  std::printf("%d\n", static_cast<int>(Send(button, BM_GETCHECK, 0, 0, timeoutMs)));
  return kExitDone;
}

// The screen rectangle of a list box item, from the item height and the
// top index: no pointer crosses the process boundary.
int ItemRect(Args& args) {
  const HWND list = ExistingWindow(args.Next("HWND"));
  const auto index = static_cast<long>(ParseNumber(args.Next("INDEX")));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // Asked for item 0 and used for all, which holds for list boxes whose items share one height.
  const auto height = static_cast<long>(Send(list, LB_GETITEMHEIGHT, 0, 0, timeoutMs));
  const auto top = static_cast<long>(Send(list, LB_GETTOPINDEX, 0, 0, timeoutMs));
  RECT client{};
  GetClientRect(list, &client);
  // With items 16 pixels high and item 3 at the top, item 5 starts at (5 - 3) * 16 = 32 below the
  // client's top edge and ends at 48. An item scrolled off above gets a negative offset; the
  // rectangle is not clipped to the visible part.
  POINT corner{0, (index - top) * height};
  ClientToScreen(list, &corner);
  std::printf("%ld %ld %ld %ld\n", corner.x, corner.y, corner.x + client.right, corner.y + height);
  return kExitDone;
}

// Items of another process's list box or combo box, one per line after count= and
// selected= (the index, or -1). Asked in the W form: the A form comes back
// as UTF-16 under Wine.
int Items(Args& args) {
  const HWND list = ExistingWindow(args.Next("HWND"));
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  // The two controls answer the same questions under different message numbers. A window of any
  // other class name is asked as a list box.
  const bool combo = ClassOf(list) == "ComboBox";
  const UINT getCount = combo ? CB_GETCOUNT : LB_GETCOUNT;
  const UINT getSelected = combo ? CB_GETCURSEL : LB_GETCURSEL;
  const UINT getLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  const UINT getText = combo ? CB_GETLBTEXT : LB_GETTEXT;
  DWORD_PTR count = 0;
  DWORD_PTR selected = 0;
  if (!SendMessageTimeoutW(list, getCount, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &count) ||
      !SendMessageTimeoutW(list, getSelected, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &selected)) {
    throw NotFound("no answer from " + HwndText(list));
  }
  // The answers arrive unsigned. Going through the signed LRESULT turns "nothing selected" back
  // into -1.
  std::printf("count=%ld\nselected=%ld\n", static_cast<long>(count),
              static_cast<long>(static_cast<LRESULT>(selected)));
  for (DWORD_PTR i = 0; i < count; ++i) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, getLength, i, 0, SMTO_ABORTIFHUNG, timeoutMs, &length);
    // Holds the terminator as well, which the control writes but leaves out of the length it
    // reports.
    std::wstring wide(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(list, getText, i, reinterpret_cast<LPARAM>(wide.data()), SMTO_ABORTIFHUNG,
                        timeoutMs, &copied);
    // Capped at the announced length, so the terminator never becomes part of the item. An item
    // whose text did not arrive stays on the list as an empty line, which keeps lines and indexes
    // in step.
    wide.resize(std::min<size_t>(copied, length));
    PrintLine("item=" + OneLine(Utf8(wide)));
  }
  return kExitDone;
}

// Characters as the keyboard's translation would deliver them, one WM_CHAR
// each, posted to the control.
int Type(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  const std::string text = args.Next("TEXT");
  args.End();
  // Goes by UTF-16 units, so a character outside the basic plane, such as an emoji, is posted as
  // two messages, one for each surrogate. The 1 below is the repeat count.
  for (const wchar_t c : Wide(text)) {
    if (!PostMessageW(hwnd, WM_CHAR, c, 1)) {
      throw NotFound("cannot post to " + HwndText(hwnd));
    }
  }
  return kExitDone;
}

// The text put on the clipboard and pasted into the control, as Ctrl+V would.
int Paste(Args& args) {
  const HWND hwnd = ExistingWindow(args.Next("HWND"));
  const std::string text = args.Next("TEXT");
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  const std::wstring wide = Wide(text);
  // SetClipboardData wants movable global memory. The extra unit is for the terminator that
  // CF_UNICODETEXT requires.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (!memory) throw std::runtime_error("no memory for the clipboard");
  auto* units = static_cast<wchar_t*>(GlobalLock(memory));
  std::copy(wide.begin(), wide.end(), units);
  units[wide.size()] = L'\0';
  GlobalUnlock(memory);
  // Only one window at a time can have the clipboard open, so another program may hold it briefly.
  // Until SetClipboardData succeeds the block is still the driver's to free.
  if (!WaitUntil(timeoutMs, [] { return OpenClipboard(nullptr) != FALSE; })) {
    GlobalFree(memory);
    throw NotFound("the clipboard stays busy");
  }
  EmptyClipboard();
  // On success the system owns the block and it must not be freed or written again, which is why
  // GlobalFree stands only on the failing paths.
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put) {
    GlobalFree(memory);
    throw NotFound("the clipboard refused the text");
  }
  // Sent after CloseClipboard because the control has to open the clipboard itself. Being sent, it
  // also makes the command wait until the control has handled the paste.
  Send(hwnd, WM_PASTE, 0, 0, timeoutMs);
  return kExitDone;
}

// The files the clipboard holds as a shell's Copy leaves them (CF_HDROP).
int ClipFiles(Args& args) {
  const unsigned timeoutMs = args.TimeoutMs();
  args.End();
  if (!WaitUntil(timeoutMs, [] { return OpenClipboard(nullptr) != FALSE; })) {
    throw NotFound("the clipboard stays busy");
  }
  // The handle stays the clipboard's: it is not freed here and is used only before CloseClipboard.
  // It is null when no files are there, and then nothing is printed and the command still
  // succeeds.
  const auto drop = static_cast<HDROP>(GetClipboardData(CF_HDROP));
  // Index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = drop ? DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) : 0;
  for (UINT i = 0; i < count; ++i) {
    // Without a buffer the call returns the length less the terminator, so 1 is added for the real
    // copy, and the resize to the second result drops it again.
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    std::printf("file=%s\n", Utf8(path).c_str());
  }
  CloseClipboard();
  return kExitDone;
}

// What the taskbar's end does to another program's icon: gone from the
// notification area, though its window lives on.
int TrayRemove(Args& args) {
  NOTIFYICONDATAW record{};
  record.cbSize = NOTIFYICONDATAW_V1_SIZE;
  // An icon is identified by its window together with the id its program chose, so both have to
  // match those it was added with.
  record.hWnd = ExistingWindow(args.Next("HWND"));
  record.uID = static_cast<UINT>(ParseNumber(args.Next("ID")));
  args.End();
  if (!Shell_NotifyIconW(NIM_DELETE, &record)) throw NotFound("no such icon");
  return kExitDone;
}

// What a new taskbar sends every top-level window, as Explorer does with
// "TaskbarCreated" once it has restarted.
int Broadcast(Args& args) {
  const std::string name = args.Next("NAME");
  args.End();
  // Registering the same string gives the same number in every process of the session, so this is
  // the number the receiving windows know.
  const UINT message = RegisterWindowMessageW(Wide(name).c_str());
  if (message == 0 || !PostMessageW(HWND_BROADCAST, message, 0, 0)) {
    throw NotFound("cannot broadcast " + name);
  }
  return kExitDone;
}

// Ties a command word to its function. The options list goes to Args before run is called, so it
// has to name every option that run asks for.
struct Command {
  const char* name;
  const char* usage;
  std::vector<const char*> options;
  int (*run)(Args&);
};

const Command kCommands[] = {
    {"find",
     "[--title T] [--class C] [--pid PID] [--hidden 1] [--timeout MS]   (--hidden 1: hidden "
     "windows too)",
     {"--title", "--class", "--pid", "--hidden", "--timeout"},
     Find},
    {"gone", "HWND [--timeout MS]", {"--timeout"}, Gone},
    {"info", "HWND [--timeout MS]", {"--timeout"}, Info},
    {"controls", "HWND [--timeout MS]", {"--timeout"}, Controls},
    {"child", "HWND ID", {}, Child},
    {"text",
     "HWND [--out FILE] [--timeout MS]   (prints the text and LF, or bytes=N)",
     {"--out", "--timeout"},
     Text},
    {"click", "HWND", {}, Click},
    {"close", "HWND", {}, Close},
    {"settext", "HWND TEXT [--timeout MS]", {"--timeout"}, SetText},
    {"key",
     "HWND VK [VK...]   (RETURN ESCAPE TAB SPACE UP DOWN LEFT RIGHT HOME END BACK DELETE APPS "
     "or a number)",
     {},
     Key},
    {"focus", "HWND", {}, Focus},
    {"foreground", "   (prints the window in front)", {}, Foreground},
    {"msgbox",
     "[--pid PID] [--timeout MS] [--answer ID]\n"
     "      (prints hwnd= title= text= icon=hand|question|exclamation|asterisk|none|unknown\n"
     "       buttons=ID,... from the left, default=ID or 0)",
     {"--pid", "--timeout", "--answer"},
     MsgBox},
    {"pixels", "HWND|0 --rgb RRGGBB [--rgb RRGGBB...]", {"--rgb"}, CountPixels},
    {"shot", "HWND|0 FILE.bmp", {}, Shot},
    {"resolve", "LINK.lnk   (prints path= arguments= dir=)", {}, Resolve},
    {"makelink",
     "DLL FOLDER NAME TARGET   (FOLDER\\NAME.lnk by Stkit432.dll DLL; FOLDER under the Start "
     "Menu programs, ..\\..\\Desktop for the Desktop)",
     {},
     MakeLink},
    {"cursor", "", {}, Cursor},
    {"checked", "HWND [--timeout MS]   (prints 0, 1 or 2)", {"--timeout"}, Checked},
    {"itemrect",
     "HWND INDEX [--timeout MS]   (a list box item's screen rect)",
     {"--timeout"},
     ItemRect},
    {"items",
     "HWND [--timeout MS]   (prints count= selected= and item= per item)",
     {"--timeout"},
     Items},
    {"type", "HWND TEXT   (posts one WM_CHAR per character)", {}, Type},
    {"paste", "HWND TEXT [--timeout MS]   (through the clipboard)", {"--timeout"}, Paste},
    {"clipfiles", "[--timeout MS]   (prints file= per file on the clipboard)", {"--timeout"},
     ClipFiles},
    {"trayremove", "HWND ID   (removes that window's notification icon)", {}, TrayRemove},
    {"broadcast",
     "NAME   (posts the registered message NAME to every top-level window)",
     {},
     Broadcast},
};

// Given a command, prints its line alone; given null, prints all. Comparing addresses is enough,
// since main points into this same table.
void PrintUsage(const Command* only) {
  std::fputs("usage:\n", stderr);
  for (const Command& command : kCommands) {
    if (only && only != &command) continue;
    // Spares a trailing blank after a command without arguments, such as cursor.
    const char* gap = *command.usage ? " " : "";
    std::fprintf(stderr, "  driver %s%s%s\n", command.name, gap, command.usage);
  }
  std::fputs(kUsageNotes, stderr);
}

}  // namespace

int main() {
  // Declared outside the try block, as argv points into it and the handlers below still run while
  // it exists.
  Utf8Arguments arguments;
  const int argc = arguments.argc();
  char** argv = arguments.argv();
  UseBinaryOutput();
  // Also outside the try block, so the usage handler can see how far things got: null when the
  // command is missing or unknown, which prints the whole list, otherwise the one command used
  // wrongly.
  const Command* command = nullptr;
  try {
    if (argc < 2) throw UsageError("missing command");
    for (const Command& known : kCommands) {
      if (std::string(argv[1]) == known.name) command = &known;
    }
    if (!command) throw UsageError(std::string("unknown command ") + argv[1]);
    // The 2 skips the program's name and the command word.
    Args args(argc, argv, 2, command->options);
    return command->run(args);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "driver: %s\n", error.what());
    PrintUsage(command);
    return kExitUsage;
  } catch (const std::exception& error) {
    // Takes the remaining standard exceptions, so a file that cannot be written ends with the same
    // exit code as a window that was not found; only the message tells them apart.
    std::fprintf(stderr, "driver: %s\n", error.what());
    return kExitNotFound;
  }
}
