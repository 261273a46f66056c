#include "PathRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct PathCase {
  std::string path;
  std::string changed;   // ChangedName
  std::string extended;  // ExtendedPath
};

TEST(PathRules, NamesWindowsChangesAreFoundAndKeptByTheExtendedForm) {
  const PathCase cases[] = {
      {"C:\\Tree\\blank ", "blank ", "\\\\?\\C:\\Tree\\blank "},
      {"C:\\Tree\\dot.", "dot.", "\\\\?\\C:\\Tree\\dot."},
      {"C:\\Tree\\tab\there", "tab\there", "\\\\?\\C:\\Tree\\tab\there"},
      {"C:\\Tree\\dot.\\in", "dot.", "\\\\?\\C:\\Tree\\dot.\\in"},
      {"C:\\Tree\\dots...\\x\\", "dots...", "\\\\?\\C:\\Tree\\dots...\\x\\"},
      {"c:\\Tree\\dot.\\*", "dot.", "\\\\?\\c:\\Tree\\dot.\\*"},
      {"\\\\server\\share\\blank ", "blank ", "\\\\?\\UNC\\server\\share\\blank "},
      // Nothing changed; the extended form still given where it can be.
      {"C:\\", "", "\\\\?\\C:\\"},
      {"C:\\Tree\\Folder 2", "", "\\\\?\\C:\\Tree\\Folder 2"},
      {"C:\\Tree\\.hidden", "", "\\\\?\\C:\\Tree\\.hidden"},
      {"C:\\Tree\\a.b", "", "\\\\?\\C:\\Tree\\a.b"},
      // What needs resolving, or is no path on a drive or share, has no extended form.
      {"C:\\Tree\\..\\dot.", "dot.", ""},
      {"C:\\Tree\\.\\dot.", "dot.", ""},
      {"C:\\Tree\\\\dot.", "dot.", ""},
      {"C:/Tree/dot.", "C:/Tree/dot.", ""},
      {"Tree\\dot.", "dot.", ""},
      {"C:dot.", "C:dot.", ""},
      {"\\\\server", "", ""},
      {"\\\\server\\", "", ""},
      {"\\\\?\\C:\\dot.", "dot.", ""},
      {"\\\\.\\pipe\\x", "", ""},
      {"", "", ""},
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(ChangedName(c.path), c.changed) << c.path;
    EXPECT_EQ(ExtendedPath(c.path), c.extended) << c.path;
  }
}

TEST(PathRules, TheMessageSaysWhyTheProgramCannotTakeTheName) {
  EXPECT_EQ(UntakenNameText("C:\\windows\\explorer.exe", "dot."),
            "C:\\windows\\explorer.exe cannot open the folder \"dot.\": Windows drops a blank or a "
            "dot at the end of a name in a path.");
  EXPECT_EQ(UntakenNameText("C:\\Web\\web.exe", "tab\there"),
            "C:\\Web\\web.exe cannot open the folder \"tab\there\": Windows takes no tab or other "
            "control character in a path.");
  EXPECT_EQ(UntakenNameText("x.exe", std::string(50, 'n') + "."),
            "x.exe cannot open the folder \"" + std::string(40, 'n') +
                "...\": Windows drops a blank or a dot at the end of a name in a path.");
}
}  // namespace
