/*
 * Checks how a folder path becomes the rows of a folder list. CurrentFolderForm brings a path to
 * one form, or gives an empty text when it doesn't start at a drive root; FolderChain gives an
 * open entry for each level from the root down; FolderListEntries adds the sorted subfolders,
 * closed, one level deeper. Lines flattens the entries to strings, so a whole list is compared at
 * once.
 */
#include "FolderChain.h"

#include <gtest/gtest.h>

namespace {
using Names = std::vector<std::string>;

// One entry per line: its indent as dots, its text, the folder it opens, and
// "+" for a subfolder (closed picture).
Names Lines(const std::vector<FolderListEntry>& entries) {
  Names lines;
  for (const FolderListEntry& e : entries) {
    lines.push_back(std::string(static_cast<std::size_t>(e.depth), '.') + e.name + " -> " + e.path +
                    (e.open ? "" : " +"));
  }
  return lines;
}

// Only the drive letter changes case. A .. part stops at the root, so C:\..\..\a gives C:\a. A
// forward slash is no separator: C:\a/b/ stays whole, and C:/Windows is refused because no
// backslash follows the colon.
TEST(FolderChain, PathsTakeTheCurrentFolderForm) {
  const struct {
    const char* path;
    const char* form;
  } cases[] = {
      {"C:\\", "C:\\"},
      {"c:\\", "C:\\"},
      {"C:", "C:\\"},
      {"C:\\\\", "C:\\"},
      {"C:\\Windows", "C:\\Windows"},
      {"C:\\Windows\\", "C:\\Windows"},
      {"c:\\windows\\System32\\", "C:\\windows\\System32"},
      {"D:\\a\\\\b\\\\", "D:\\a\\b"},
      {"C:\\My Folder \\x.y", "C:\\My Folder \\x.y"},
      {"C:\\a\\.\\b\\.", "C:\\a\\b"},
      {"C:\\a\\..\\b", "C:\\b"},
      {"C:\\a\\b\\..\\..", "C:\\"},
      {"C:\\..\\..\\a", "C:\\a"},
      {"C:\\a/b/", "C:\\a/b/"},
      {"C:/Windows", ""},
      {"C:Windows", ""},
      {"", ""},
      {"C", ""},
      {"Windows", ""},
      {"\\Windows", ""},
      {"\\\\server\\share", ""},
      {"1:\\", ""},
      {"::\\", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrentFolderForm(c.path), c.form) << c.path;
}

// The root shows a lower-case letter but keeps an upper-case path. A relative folder gives no
// entries at all, not a partial chain.
TEST(FolderChain, RunsFromTheDriveRootDownToTheFolder) {
  const struct {
    const char* folder;
    Names lines;
  } cases[] = {
      {"C:\\", {"c:\\ -> C:\\"}},
      {"d:", {"d:\\ -> D:\\"}},
      {"C:\\Windows\\", {"c:\\ -> C:\\", ".Windows -> C:\\Windows"}},
      {"c:\\Program Files\\Kelm\\Vantrel",
       {"c:\\ -> C:\\", ".Program Files -> C:\\Program Files", "..Kelm -> C:\\Program Files\\Kelm",
        "...Vantrel -> C:\\Program Files\\Kelm\\Vantrel"}},
      {"Z:\\a\\..\\b\\", {"z:\\ -> Z:\\", ".b -> Z:\\b"}},
      {"relative\\folder", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(FolderChain(c.folder)), c.lines) << c.folder;
}

// Without a valid folder the subfolders are dropped too: Work with beta gives an empty list.
TEST(FolderChain, SubfoldersFollowTheChainOneLevelDeeper) {
  const struct {
    const char* folder;
    Names subfolders;
    Names lines;
  } cases[] = {
      {"C:\\",
       {"windows", "Program Files"},
       {"c:\\ -> C:\\", ".Program Files -> C:\\Program Files +", ".windows -> C:\\windows +"}},
      {"c:\\Work\\",
       {"beta", "Alpha"},
       {"c:\\ -> C:\\", ".Work -> C:\\Work", "..Alpha -> C:\\Work\\Alpha +",
        "..beta -> C:\\Work\\beta +"}},
      {"C:\\Work", {}, {"c:\\ -> C:\\", ".Work -> C:\\Work"}},
      {"Work", {"beta"}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Lines(FolderListEntries(c.folder, c.subfolders)), c.lines) << c.folder;
  }
}

// Letters compare as lower case, so _ (5F) comes before Z, taken as z (7A). Names equal but for
// case fall back to byte order, which makes the result the same for both input orders. Bytes count
// as unsigned, or \xC9 would sort before the letters.
TEST(FolderChain, SubfoldersSortIgnoringCaseWhateverOrderTheDiskGives) {
  const struct {
    Names names;
    Names sorted;
  } cases[] = {
      {{"b", "A", "c"}, {"A", "b", "c"}},
      {{"Zeta", "alpha", "Beta", "gamma"}, {"alpha", "Beta", "gamma", "Zeta"}},
      {{"abc", "a", "AB"}, {"a", "AB", "abc"}},
      {{"a9", "A10", "a1"}, {"a1", "A10", "a9"}},
      // Punctuation below the lower-case letters comes first, as in Explorer.
      {{"a", "Z", "_x", "[y", "~z"}, {"[y", "_x", "a", "Z", "~z"}},
      {{"\xC9t\xE9", "eau", "Zoo"}, {"eau", "Zoo", "\xC9t\xE9"}},
      // A Linux drive can hold names equal but for case.
      {{"beta", "BETA", "Beta"}, {"BETA", "Beta", "beta"}},
      {{"Beta", "beta", "BETA"}, {"BETA", "Beta", "beta"}},
      {{}, {}},
  };
  // Each case is copied because SortFolderNames sorts in place and the table is const.
  for (auto c : cases) {
    SortFolderNames(c.names);
    EXPECT_EQ(c.names, c.sorted);
  }
}

TEST(DriveEntryText, LowerCaseLetterAndTheLabelInBrackets) {
  EXPECT_EQ(DriveEntryText('C', "System"), "c: [System]");
  EXPECT_EQ(DriveEntryText('d', "My Disk"), "d: [My Disk]");
  EXPECT_EQ(DriveEntryText('Z', ""), "z:");
}
}  // namespace
