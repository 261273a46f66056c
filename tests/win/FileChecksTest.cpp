#include "FileChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "TempFolder.h"
#include "Wide.h"

namespace {
// A drive letter that no Wine prefix or test machine maps.
std::string MissingDrive() {
  const DWORD drives = GetLogicalDrives();
  for (char letter = 'Q'; letter <= 'Y'; ++letter) {
    if (!(drives & (1u << (letter - 'A')))) return std::string(1, letter) + ":\\";
  }
  return "";
}

TEST(FileChecks, AnswerForRealFilesFoldersAndDrives) {
  TempFolder root;
  CreateDirectoryW(LongPath(root / "folder").c_str(), nullptr);
  CreateDirectoryW(LongPath(root / "empty").c_str(), nullptr);
  CreateDirectoryW(LongPath(root / "with blanks").c_str(), nullptr);
  WriteBytes(root / "file.txt", "x");
  WriteBytes(root / "folder\\inner.txt", "x");
  WriteBytes(root / "hidden.txt", "");
  SetFileAttributesW(LongPath(root / "hidden.txt").c_str(),
                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  // A name outside the code page, and a path past the classic limit.
  const std::string unicode = root / u8"\u041f\u0430\u043f\u043a\u0430 \u6587\U0001F4C1";
  CreateDirectoryW(LongPath(unicode).c_str(), nullptr);
  const std::string deep = root / std::string(150, 'd');
  const std::string deeper = deep + "\\" + std::string(150, 'e');
  CreateDirectoryW(LongPath(deep).c_str(), nullptr);
  CreateDirectoryW(LongPath(deeper).c_str(), nullptr);
  WriteBytes(deeper + "\\inner.txt", "x");
  ASSERT_GT(deeper.size(), 300u);
  const std::string missingDrive = MissingDrive();
  ASSERT_FALSE(missingDrive.empty());

  struct Case {
    std::string path;
    bool file;
    bool folder;
    bool isFile;  // by attributes: no patterns, no trimming, no listing
    bool isFolder;
  };
  const Case cases[] = {
      {root / "folder", false, true, false, true},  // a file check does not see folders
      {"  " + (root / "folder") + "  ", false, true, false, false},  // only folders are trimmed
      {root / "with blanks", false, true, false, true},
      {root / "empty", false, true, false, true},
      {root / "file.txt", true, true, true, false},  // a file answers for a folder too
      {root / "hidden.txt", true, true, true, false},
      {root / "absent", false, false, false, false},
      {root / "file.*", true, false, false, false},  // a pattern is listed, but names no folder
      {root / "fold*", false, false, false, false},
      {root / "f?lder", false, false, false, false},
      {unicode, false, true, false, true},
      {deeper, false, true, false, true},
      {deeper + "\\inner.txt", true, true, true, false},
      {deeper + "\\", true, true, false, true},
      {root / "FILE.TXT", true, true, true, false},
      {" " + (root / "file.txt"), false, true, false, false},  // a file path is taken as it stands
      {root / "empty\\", false, true, false, true},  // listed by its content: only "." and ".."
      {root / "folder\\", true, true, false, true},  // listed by its content: inner.txt
      {"C:\\windows\\", true, true, false, true},
      {"C:\\windows", false, true, false, true},
      {missingDrive, false, false, false, false},
      {missingDrive + "folder", false, false, false, false},
      {"", false, false, false, false},
      {"   ", false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileExists(c.path), c.file) << "FileExists(" << c.path << ")";
    EXPECT_EQ(FileOrFolderExists(c.path), c.folder) << "FileOrFolderExists(" << c.path << ")";
    EXPECT_EQ(IsFile(c.path), c.isFile) << "IsFile(" << c.path << ")";
    EXPECT_EQ(IsFolder(c.path), c.isFolder) << "IsFolder(" << c.path << ")";
  }
  // A drive root is listed by its content, which here is folders.
  EXPECT_TRUE(FileOrFolderExists("C:\\"));
}

// The listing the installer's name check uses: whatever the path lists, file
// or folder, hidden or not, a pattern by its matches.
TEST(FileChecks, ListingFindsAnyEntryThePathLists) {
  TempFolder root;
  CreateDirectoryW(LongPath(root / "folder").c_str(), nullptr);
  CreateDirectoryW(LongPath(root / "empty").c_str(), nullptr);
  WriteBytes(root / "file.txt", "x");
  WriteBytes(root / "hidden", "");
  SetFileAttributesW(LongPath(root / "hidden").c_str(),
                     FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  const std::string missingDrive = MissingDrive();
  ASSERT_FALSE(missingDrive.empty());

  const std::pair<std::string, bool> cases[] = {
      {root / "folder", true},
      {root / "file.txt", true},
      {root / "hidden", true},
      {root / "absent", false},
      {root / "empty\\", true},  // an existing folder lists "." at least
      {root / "absent\\", false},
      {root / "fold*", true},  // a pattern counts by what it matches, folders too
      {root / "f?le.txt", true},
      {root / "nothing*", false},
      {" " + (root / "folder"), false},  // taken as it stands, not trimmed
      {"C:\\", true},
      {missingDrive, false},
      {"", false},
  };
  for (const auto& [path, found] : cases) {
    EXPECT_EQ(ListingFindsEntry(path), found) << "ListingFindsEntry(" << path << ")";
  }
}

// Another system may name a folder as Windows' path rules would not keep it:
// each is looked up as listed, and so is what lies in it.
TEST(FileChecks, ANameEndingInABlankOrADotIsFoundAsListed) {
  TempFolder root;
  for (const char* name : {"blank ", "dot.", "plain"}) {
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Wide(root / name)).c_str(), nullptr)) << name;
    WriteBytes("\\\\?\\" + (root / name) + "\\inside.txt", "x");
  }
  for (const char* name : {"blank ", "dot.", "plain"}) {
    // A favourite's path is trimmed of blanks first.
    EXPECT_EQ(FileOrFolderExists(root / name), name != std::string("blank ")) << name;
    EXPECT_TRUE(IsFolder(root / name)) << name;
    EXPECT_TRUE(FileExists(root / name + "\\inside.txt")) << name;
    EXPECT_TRUE(ListingFindsEntry(root / name + "\\")) << name;
  }
  // The name without its blank or dot is another, missing, folder.
  EXPECT_FALSE(FileOrFolderExists(root / "blank"));
  EXPECT_FALSE(FileOrFolderExists(root / "dot"));
}
}  // namespace
