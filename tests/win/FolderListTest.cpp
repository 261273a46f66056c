/*
 * Drives a real FolderList and DriveList inside a visible parent window and reads the results back
 * through plain list box and combo box messages. Gestures are posted to the thread's queue and
 * take effect only when Pump runs, so a test posts, pumps, then looks at the current folder, the
 * list items and the commands the parent noted. The expected items are built from FolderChain and
 * the subfolder names given by the test. Folders are made on disk in a temporary folder, and both
 * drive tests need a drive C.
 */
#include "FolderList.h"

#include <gtest/gtest.h>

#include "Wide.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "DriveList.h"
#include "FolderReads.h"
#include "TempFolder.h"

namespace {
constexpr int kId = 150;

using Heard = std::vector<std::pair<WPARAM, HWND>>;

// A bare parent window that notes what its controls tell it.
struct Parent {
  Parent() {
    // The handle CreateWindowExW returns is dropped: this goes along as the creation parameter,
    // and window is expected to be filled in from it by the time the constructor ends.
    RegisterForm<Parent>("FolderListTestParent", nullptr);
    CreateWindowExW(0, L"FolderListTestParent", L"Folders", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                    400, 500, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  ~Parent() { DestroyWindow(window); }
  // The window is tied to this object's address and destroyed with it, so a copy would destroy it
  // a second time.
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;

  // Messages are only noted here; each still gets its default handling.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) commands.emplace_back(wParam, reinterpret_cast<HWND>(lParam));
    if (message == WM_SETCURSOR) pointerOver.push_back(reinterpret_cast<HWND>(wParam));
    return DefWindowProcW(window, message, wParam, lParam);
  }

  HWND window = nullptr;
  Heard commands;  // wParam and lParam of each WM_COMMAND
  // wParam of each WM_SETCURSOR, the window the pointer is over
  std::vector<HWND> pointerOver;
};

// Runs what is queued as a form's loop would, dialog keys included.
void Pump(HWND dialog) {
  MSG message;
  // With no window given, messages for every window of this thread are taken, and the loop ends
  // without waiting once the queue is empty.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message that IsDialogMessageW has handled is already dispatched; passing it on would
    // deliver the key twice.
    if (IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

std::vector<std::string> Items(HWND list) {
  std::vector<std::string> items;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminator; the one LB_GETTEXT writes lands on the string's own
    // closing null.
    std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)), L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.push_back(Utf8(text));
  }
  return items;
}

std::vector<std::string> ChainNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const FolderListEntry& entry : FolderChain(folder)) names.push_back(entry.name);
  return names;
}

std::string Highlighted(HWND list) {
  const auto index = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  // LB_GETCURSEL answers LB_ERR, which is -1, when nothing is highlighted.
  return index < 0 ? "<none>" : Items(list)[static_cast<std::size_t>(index)];
}

// Starting at -1 searches the whole list. The match is of the full text but ignores case, and a
// text not in the list gives -1.
int IndexOf(HWND list, const std::string& text) {
  return static_cast<int>(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(Wide(text).c_str())));
}

// A drive letter that no Wine prefix or test machine maps.
std::string MissingDrive() {
  // Bit 0 stands for A, so Q is bit 16. With all nine letters Q to Y in use the result is empty.
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter) {
    if (!(drives & (1u << (letter - 'A')))) return std::string(1, letter) + ":\\";
  }
  return "";
}

// The point is in the list's client coordinates, as mouse messages carry it. It is worked out when
// the message is posted, so the list must not scroll before Pump delivers it.
LPARAM ItemCentre(HWND list, int index) {
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  return MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

void Click(HWND list, int index) {
  PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, ItemCentre(list, index));
  PostMessageW(list, WM_LBUTTONUP, 0, ItemCentre(list, index));
}

// Windows reports a double click as down, up, double click, up; the same order is posted here.
void DoubleClick(HWND list, int index) {
  Click(list, index);
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, ItemCentre(list, index));
  PostMessageW(list, WM_LBUTTONUP, 0, ItemCentre(list, index));
}

void PressKey(HWND list, WPARAM key) {
  PostMessageW(list, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a key that was down and is now being released; the low word is a repeat
  // count of one.
  PostMessageW(list, WM_KEYUP, key, 0xC0000001);
}

class FolderListTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(parent.window, nullptr);
    ASSERT_TRUE(folders.Create(parent.window, RECT{10, 10, 310, 410}, kId,
                               static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    // The control is a window of its own around a list box; the gestures and item messages go to
    // the inner one.
    list = FindWindowExW(folders.Handle(), nullptr, L"LISTBOX", nullptr);
    ASSERT_NE(list, nullptr);
    // CreateDirectoryW makes only the last folder of a path, so beta must come before beta\inner.
    for (const char* name : {"beta", "Alpha", "gamma", ".dotted", "Hidden", "beta\\inner"}) {
      CreateDirectoryW(LongPath(root / name).c_str(), nullptr);
    }
    SetFileAttributesW(LongPath(root / "Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
    // A plain file, which must not turn up among the subfolders.
    WriteBytes(root / "file.txt", "x");
    ASSERT_TRUE(folders.SetFolder(root.path()));
    Pump(parent.window);
    // Whatever the set-up made the control report is forgotten, so a test counts only its own
    // commands.
    parent.commands.clear();
  }

  // The subfolders are appended as given, so the caller lists them in the order the control should
  // show.
  std::vector<std::string> Expected(const std::string& folder,
                                    const std::vector<std::string>& subfolders) {
    std::vector<std::string> items = ChainNames(folder);
    items.insert(items.end(), subfolders.begin(), subfolders.end());
    return items;
  }

  // Members go in reverse order: the control before its parent window, and the folder on disk
  // last.
  TempFolder root;
  Parent parent;
  FolderList folders;
  HWND list = nullptr;
};

TEST_F(FolderListTest, ShowsTheChainThenEverySubfolderSortedIgnoringCase) {
  ASSERT_TRUE(folders.SetFolder(root.path() + "\\"));
  EXPECT_EQ(folders.Current(), CurrentFolderForm(root.path()));
  EXPECT_EQ(Items(list), Expected(root.path(), {".dotted", "Alpha", "beta", "gamma", "Hidden"}));
  // The last chain entry is the current folder itself.
  EXPECT_EQ(Highlighted(list), ChainNames(root.path()).back());
}

TEST_F(FolderListTest, RefusesWhatCannotBeListedAndStaysWhereItWas) {
  const std::string missingDrive = MissingDrive();
  ASSERT_FALSE(missingDrive.empty());
  // The whole list is kept for comparison, so a refused path that emptied or partly refilled it
  // would show.
  const std::vector<std::string> before = Items(list);
  for (const std::string& path :
       {root / "absent", root / "file.txt", missingDrive, missingDrive + "folder",
        std::string("relative"), std::string()}) {
    EXPECT_FALSE(folders.SetFolder(path)) << path;
    EXPECT_EQ(folders.Current(), CurrentFolderForm(root.path())) << path;
    EXPECT_EQ(Items(list), before) << path;
  }
}

TEST_F(FolderListTest, ADriveRootKeepsItsBackslashAndListsItsFolders) {
  for (const char* path : {"C:\\", "c:", "C:\\windows\\.."}) {
    ASSERT_TRUE(folders.SetFolder(path)) << path;
    EXPECT_EQ(folders.Current(), "C:\\") << path;
    std::vector<std::string> items = Items(list);
    ASSERT_GE(items.size(), 2u) << path;
    EXPECT_EQ(items.front(), "c:\\") << path;
    std::vector<std::string> subfolders(items.begin() + 1, items.end());
    // The comparison is exact, so the folder on the drive must be spelled in lower case.
    EXPECT_NE(std::find(subfolders.begin(), subfolders.end(), "windows"), subfolders.end());
    std::vector<std::string> sorted = subfolders;
    SortFolderNames(sorted);
    EXPECT_EQ(subfolders, sorted) << path;
  }
}

TEST_F(FolderListTest, OpensOnADoubleClickOrEnterAndOnlyHighlightsOtherwise) {
  const struct {
    const char* gesture;
    void (*perform)(HWND list, int index);
    bool opens;
  } cases[] = {
      {"double click", DoubleClick, true},
      {"Enter",
       [](HWND l, int index) {
         SendMessageW(l, LB_SETCURSEL, index, 0);
         PressKey(l, VK_RETURN);
       },
       true},
      {"click", Click, false},
      {"arrow down",
       [](HWND l, int index) {
         // The highlight starts one item above, so the arrow key lands on the item asked for.
         SendMessageW(l, LB_SETCURSEL, index - 1, 0);
         PressKey(l, VK_DOWN);
       },
       false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(folders.SetFolder(root.path()));
    parent.commands.clear();
    // SetFolder has filled the list anew, so the index is looked up afresh for each case.
    c.perform(list, IndexOf(list, "beta"));
    Pump(parent.window);

    EXPECT_EQ(folders.Current(), CurrentFolderForm(c.opens ? root / "beta" : root.path()))
        << c.gesture;
    // This holds either way: once opened, beta is the last chain entry; otherwise it is the
    // highlighted subfolder.
    EXPECT_EQ(Highlighted(list), "beta") << c.gesture;
    // The low word of wParam is the control's id and the high word the notification, as with the
    // standard controls.
    const Heard opened = {{MAKEWPARAM(kId, kFolderListOpened), folders.Handle()}};
    EXPECT_EQ(parent.commands, c.opens ? opened : Heard()) << c.gesture;
  }
  EXPECT_EQ(Items(list), Expected(root.path(), {".dotted", "Alpha", "beta", "gamma", "Hidden"}));
}

TEST_F(FolderListTest, OpeningAChainEntryGoesUpAndAVanishedFolderIsDropped) {
  ASSERT_TRUE(folders.SetFolder(root / "beta"));
  EXPECT_EQ(Items(list), Expected(root / "beta", {"inner"}));
  // Item 0 is the top of the chain, the drive root.
  DoubleClick(list, 0);
  Pump(parent.window);
  EXPECT_EQ(folders.Current(), "C:\\");
  ASSERT_EQ(parent.commands.size(), 1u);

  ASSERT_TRUE(folders.SetFolder(root.path()));
  parent.commands.clear();
  // The folder goes behind the control's back, so its entry is still there to be double-clicked.
  RemoveDirectoryW(LongPath(root / "gamma").c_str());
  DoubleClick(list, IndexOf(list, "gamma"));
  Pump(parent.window);
  EXPECT_EQ(folders.Current(), CurrentFolderForm(root.path()));
  EXPECT_TRUE(parent.commands.empty());
  EXPECT_EQ(Items(list), Expected(root.path(), {".dotted", "Alpha", "beta", "Hidden"}));
}

// A folder made of names of up to 40 characters, down to exactly length
// characters.
std::string FolderOfLength(const std::string& base, std::size_t length) {
  std::string folder = base;
  while (folder.size() + 1 < length) {
    const std::size_t room = length - folder.size() - 1;
    // A long stretch is cut so that at least 19 characters remain for the next name. With 41 left,
    // a name of 40 would leave room for a backslash and no name; instead 21 and then 19 are used.
    // From a base of 30 to a length of 220 the names are 40, 40, 40, 40 and 25. The base must not
    // be exactly one character short of the length, or it comes back unchanged.
    folder += "\\" + std::string(room <= 40 ? room : std::min<std::size_t>(40, room - 20), 'n');
    CreateDirectoryW(LongPath(folder).c_str(), nullptr);
  }
  return folder;
}

// Going into a folder past the classic limits from the list, as from a path
// given whole: by either gesture, read at once or away from the window.
TEST_F(FolderListTest, OpensAChildPastTheClassicLimitsAsAGivenPathOpens) {
  const struct {
    const char* gesture;
    void (*perform)(HWND list, int index);
  } gestures[] = {
      {"double click", DoubleClick},
      {"Enter",
       [](HWND l, int index) {
         SendMessageW(l, LB_SETCURSEL, index, 0);
         PressKey(l, VK_RETURN);
       }},
  };
  const std::string above = FolderOfLength(root.path(), 220);
  for (const bool elsewhere : {false, true}) {
    if (elsewhere) {
      // Stands in for a reader away from the window, but does its work within the call: read the
      // folder, hand the names to Show, then let Opened tell the parent.
      folders.openElsewhere = [this](const std::string& path) {
        const std::string folder = CurrentFolderForm(path);
        if (const auto read = ReadContents(folder, false)) folders.Show(folder, read->folders);
        folders.Opened();
      };
    }
    // The lengths lie on both sides of 248, where CreateDirectoryW stops for plain paths, and of
    // MAX_PATH, 260 with its terminator. Below a parent of 220 characters, a child path of 246 has
    // a name of 25.
    for (const std::size_t length : {246u, 247u, 248u, 249u, 259u, 260u, 261u, 262u, 300u}) {
      const std::string name(length - above.size() - 1, 'c');
      const std::string child = above + "\\" + name;
      ASSERT_TRUE(CreateDirectoryW(LongPath(child).c_str(), nullptr)) << length;
      ASSERT_TRUE(CreateDirectoryW(LongPath(child + "\\Inner").c_str(), nullptr)) << length;
      for (const auto& g : gestures) {
        ASSERT_TRUE(folders.SetFolder(above));
        parent.commands.clear();
        g.perform(list, IndexOf(list, name));
        Pump(parent.window);
        EXPECT_EQ(folders.Current(), child) << g.gesture << " " << length << " " << elsewhere;
        EXPECT_EQ(Items(list), Expected(child, {"Inner"})) << g.gesture << " " << length;
        EXPECT_EQ(parent.commands.size(), 1u) << g.gesture << " " << length;
      }
      // RemoveDirectoryW takes only an empty folder, so the inner one goes first.
      RemoveDirectoryW(LongPath(child + "\\Inner").c_str());
      RemoveDirectoryW(LongPath(child).c_str());
    }
  }
}

TEST_F(FolderListTest, RereadingShowsNewFoldersAndKeepsTheHighlight) {
  SendMessageW(list, LB_SETCURSEL, IndexOf(list, "beta"), 0);
  // Aardvark sorts ahead of beta and moves it down one place, so a highlight kept by index would
  // end up on Alpha.
  CreateDirectoryW(LongPath(root / "Aardvark").c_str(), nullptr);
  folders.Reread();
  EXPECT_EQ(Items(list),
            Expected(root.path(), {".dotted", "Aardvark", "Alpha", "beta", "gamma", "Hidden"}));
  EXPECT_EQ(Highlighted(list), "beta");
}

TEST_F(FolderListTest, TheParentSeesThePointerOverTheControl) {
  SendMessageW(list, WM_SETCURSOR, reinterpret_cast<WPARAM>(list),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  // The message was sent to the inner list box, yet the parent must hear the control's own handle.
  EXPECT_EQ(parent.pointerOver, std::vector<HWND>{folders.Handle()});
}

// A large folder comes whole and in order; how long it takes is the
// benchmark's business (bench/listfill).
TEST_F(FolderListTest, AFolderOfFiveThousandSubfolders) {
  constexpr int kCount = 5000;
  std::vector<std::string> names;
  for (int i = 0; i < kCount; ++i) {
    // 7919 and 5000 share no factor, so the numbers 0 to 4999 each come once, out of order: i = 1
    // gives "sub 2919", i = 2 "sub 838". The mixed capitals make a sort that minds case come out
    // differently.
    names.push_back((i % 3 ? "sub " : "Sub ") + std::to_string(i * 7919 % kCount));
    ASSERT_TRUE(CreateDirectoryW(LongPath(root / "gamma\\" + names.back()).c_str(), nullptr));
  }
  SortFolderNames(names);
  ASSERT_TRUE(folders.SetFolder(root / "gamma"));
  EXPECT_EQ(Items(list), Expected(root / "gamma", names));
}

TEST(DriveList, ListsEveryDriveByItsLetterAndChoosesByLetter) {
  Parent parent;
  DriveList drives;
  ASSERT_TRUE(drives.Create(parent.window, RECT{10, 10, 200, 300}, kId, nullptr));
  std::string letters;
  const auto count = static_cast<int>(SendMessageW(drives.Handle(), CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // CB_GETLBTEXT is told no buffer size, so the buffer has to hold a full label plus the letter,
    // colon and brackets.
    wchar_t wide[MAX_PATH + 8] = {};
    SendMessageW(drives.Handle(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
    const std::string text = Utf8(wide);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[1], ':') << text;
    letters += text[0];
  }
  std::string expected;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (GetLogicalDrives() & (1u << (letter - 'a'))) expected += letter;
  }
  // Comparing the joined letters checks the order of the entries as well as their presence.
  EXPECT_EQ(letters, expected);

  EXPECT_EQ(drives.Chosen(), 0);
  for (const char letter : expected) {
    drives.Choose(letter);
    // Entries show lower case, but the choice is reported in upper case: choosing c gives C.
    EXPECT_EQ(drives.Chosen(), letter - 'a' + 'A') << letter;
  }
  // A letter with no entry clears the earlier choice.
  drives.Choose(MissingDrive()[0]);
  EXPECT_EQ(drives.Chosen(), 0);
}

// Labels come later, read away from the window: an entry takes its label in
// place and the drive chosen stays chosen.
TEST(DriveList, TakesALabelInPlaceKeepingTheChoice) {
  Parent parent;
  DriveList drives;
  ASSERT_TRUE(drives.Create(parent.window, RECT{10, 10, 200, 300}, kId, nullptr));
  const std::vector<char> letters = drives.Letters();
  ASSERT_FALSE(letters.empty());
  drives.Choose('c');
  // The index is kept, so the text read after ShowLabel shows that the same entry changed.
  const auto index = SendMessageW(drives.Handle(), CB_GETCURSEL, 0, 0);
  ASSERT_NE(index, CB_ERR);
  wchar_t text[MAX_PATH + 8] = {};
  SendMessageW(drives.Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Utf8(text), "c:");

  const std::string read = VolumeLabel('c');
  wchar_t label[MAX_PATH + 1] = {};
  GetVolumeInformationW(L"C:\\", label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr, 0);
  // On a drive without a label both sides are empty.
  EXPECT_EQ(read, Utf8(label));

  drives.ShowLabel('c', "Test Label");
  SendMessageW(drives.Handle(), CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Utf8(text), "c: [Test Label]");
  EXPECT_EQ(drives.Chosen(), 'C');
  EXPECT_EQ(drives.Letters(), letters);
}
}  // namespace
