/*
 * Checks how a folder's contents are sorted and filtered, against tables of expected names.
 * SortLogically is tried on plain vectors; ShownContents, directly or through ShownSubfolders, on
 * real folders laid out in a TempFolder. The two view tests change the user's registry through
 * ExplorerValues before each read, so they pass only if ShownContents goes by the current values
 * at each call. Those values are shared by the user's processes: two runs at once would disturb
 * each other.
 */
#include "SubfolderReads.h"

#include <gtest/gtest.h>

#include <optional>

#include "TempFolder.h"
#include "Wide.h"

namespace {

// The comparison minds case, so the row of equal names checks that the sort is stable. In "a10b",
// "a2b", "a2a", "a1" the numbers 1, 2, 2 and 10 decide first, then the letter after them.
TEST(SubfolderReadsTest, NamesSortInExplorersOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> sorted;
  };
  const std::vector<Case> cases = {
      {"digits by their value",
       {"Folder 10", "Folder 2", "Folder 1", "Folder 100", "Folder 9"},
       {"Folder 1", "Folder 2", "Folder 9", "Folder 10", "Folder 100"}},
      {"digits inside names", {"a10b", "a2b", "a2a", "a1"}, {"a1", "a2a", "a2b", "a10b"}},
      {"case ignored",
       {"beta", "Alpha", "alpha2", "Beta1", "ALPHA1"},
       {"Alpha", "ALPHA1", "alpha2", "beta", "Beta1"}},
      // Cyrillic after Latin, case ignored and digits by value there too. (Wine's
      // order of accented Latin letters is not Windows': the system's own is used.)
      {"letters outside ASCII",
       {"\xD0\x91\xD0\xB5\xD1\x82 10", "\xD0\xB1\xD0\xB5\xD1\x82 2", "Zed", "\xD0\x90"},
       {"Zed", "\xD0\x90", "\xD0\xB1\xD0\xB5\xD1\x82 2", "\xD0\x91\xD0\xB5\xD1\x82 10"}},
      {"equal names keep the listing's order", {"Same", "same", "SAME"}, {"Same", "same", "SAME"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names = c.names;
    SortLogically(names);
    EXPECT_EQ(names, c.sorted) << c.what;
  }
}

// Explorer's two values, set for one test and deleted after it.
class ExplorerValues {
 public:
  ExplorerValues() {
    RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                    nullptr);
  }
  // The deletes go through key_, so it is closed last. This also runs when an ASSERT leaves the
  // test early.
  ~ExplorerValues() {
    Set(L"Hidden", std::nullopt);
    Set(L"ShowSuperHidden", std::nullopt);
    Set(L"HideFileExt", std::nullopt);
    RegCloseKey(key_);
  }
  ExplorerValues(const ExplorerValues&) = delete;
  ExplorerValues& operator=(const ExplorerValues&) = delete;

  void Set(const wchar_t* name, std::optional<DWORD> value) {
    if (value) {
      RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value),
                     sizeof *value);
    } else {
      // An absent value is a case of its own, not the same as 0. Deleting one that is not there
      // just returns an error code, which is ignored, so a first row may start with nullopt.
      RegDeleteValueW(key_, name);
    }
  }

 private:
  static constexpr wchar_t kKey[] =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
  HKEY key_ = nullptr;
};

// The subfolders of a listing without files.
std::optional<std::vector<std::string>> ShownSubfolders(const std::string& folder) {
  const std::optional<FolderContents> contents = ShownContents(folder, false);
  if (!contents) return std::nullopt;
  // EXPECT rather than ASSERT, as gtest's fatal macros return without a value and cannot stand in
  // a function that returns one.
  EXPECT_TRUE(contents->files.empty()) << folder;
  return contents->folders;
}

TEST(SubfolderReadsTest, ListsWhatExplorerShowsFoldersOnlyInOrder) {
  TempFolder root;
  for (const char* name : {"Plain 10", "Plain 2", "Hidden", "Protected", "System"}) {
    ASSERT_TRUE(CreateDirectoryW(Wide(root / name).c_str(), nullptr)) << name;
  }
  WriteBytes(root / "a file", "");
  ASSERT_TRUE(SetFileAttributesW(Wide(root / "Hidden").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesW(Wide(root / "Protected").c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(SetFileAttributesW(Wide(root / "System").c_str(), FILE_ATTRIBUTE_SYSTEM));
  // Read back, because without the system attribute "Protected" would be merely hidden and could
  // appear in the row {1, 0}, where it is not expected. The skip comes before ExplorerValues
  // exists, so the registry stays untouched.
  const DWORD kept = GetFileAttributesW(Wide(root / "Protected").c_str());
  if (!(kept & FILE_ATTRIBUTE_SYSTEM)) GTEST_SKIP() << "this file system keeps no system attribute";

  struct Case {
    std::optional<DWORD> hidden, superHidden;
    std::vector<std::string> listed;
  };
  // A folder that is just hidden goes by the first value: 1 lists it, 2 or none does not.
  // "Protected" goes by the second alone: {2, 1} lists it but not "Hidden", {1, 0} the reverse.
  // The system attribute by itself hides nothing.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, {"Plain 2", "Plain 10", "System"}},
      {2, 0, {"Plain 2", "Plain 10", "System"}},
      {1, 0, {"Hidden", "Plain 2", "Plain 10", "System"}},
      {1, 1, {"Hidden", "Plain 2", "Plain 10", "Protected", "System"}},
      {2, 1, {"Plain 2", "Plain 10", "Protected", "System"}},
  };
  ExplorerValues explorer;
  for (const Case& c : cases) {
    explorer.Set(L"Hidden", c.hidden);
    explorer.Set(L"ShowSuperHidden", c.superHidden);
    EXPECT_EQ(ShownSubfolders(root.path()), c.listed)
        << c.hidden.value_or(99) << " " << c.superHidden.value_or(99);
  }
}

TEST(SubfolderReadsTest, AFolderThatCannotBeListedGivesNothing) {
  TempFolder root;
  WriteBytes(root / "a file", "");
  EXPECT_EQ(ShownSubfolders(root / "missing"), std::nullopt);
  EXPECT_EQ(ShownSubfolders(root / "a file"), std::nullopt);
  // The root holds just a file: the listing succeeds with no folders, which must differ from the
  // nullopt of a failed one.
  EXPECT_EQ(ShownSubfolders(root.path()), std::vector<std::string>());
}

// Files after the folders, each group in Explorer's order and view, the
// extension of a type the system knows hidden unless Explorer shows them all.
TEST(SubfolderReadsTest, FilesFollowTheFoldersAsExplorerShowsThem) {
  TempFolder root;
  for (const char* name : {"Folder 10", "Folder 2"}) {
    ASSERT_TRUE(CreateDirectoryW(Wide(root / name).c_str(), nullptr)) << name;
  }
  // A settings file is a type every system knows; Wine hides a name that starts with a dot.
  for (const char* name : {"note 10.ini", "note 2.ini", "raw.zzqv", ".profile", "Hidden.ini"}) {
    WriteBytes(root / name, "");
  }
  ASSERT_TRUE(SetFileAttributesW(Wide(root / "Hidden.ini").c_str(), FILE_ATTRIBUTE_HIDDEN));
  const bool dotHidden = GetFileAttributesW(Wide(root / ".profile").c_str()) & FILE_ATTRIBUTE_HIDDEN;
  struct Case {
    std::optional<DWORD> hidden, hideFileExt;
    std::vector<std::pair<std::string, bool>> files;  // name, extension hidden
  };
  // No HideFileExt value acts like 1: the .ini extension is marked hidden, while ".zzqv", a type
  // the system does not know, stays shown. With 0 none is hidden.
  const std::vector<Case> cases = {
      {std::nullopt,
       std::nullopt,
       {{".profile", false}, {"note 2.ini", true}, {"note 10.ini", true}, {"raw.zzqv", false}}},
      {1,
       1,
       {{".profile", false},
        {"Hidden.ini", true},
        {"note 2.ini", true},
        {"note 10.ini", true},
        {"raw.zzqv", false}}},
      {2,
       0,
       {{".profile", false}, {"note 2.ini", false}, {"note 10.ini", false}, {"raw.zzqv", false}}},
  };
  ExplorerValues explorer;
  for (const Case& c : cases) {
    explorer.Set(L"Hidden", c.hidden);
    explorer.Set(L"HideFileExt", c.hideFileExt);
    const std::optional<FolderContents> contents = ShownContents(root.path(), true);
    ASSERT_TRUE(contents.has_value());
    EXPECT_EQ(contents->folders, (std::vector<std::string>{"Folder 2", "Folder 10"}));
    std::vector<std::pair<std::string, bool>> files;
    for (const ListedFile& f : contents->files) files.emplace_back(f.name, f.extensionHidden);
    std::vector<std::pair<std::string, bool>> expected = c.files;
    // ".profile" stands first in each row, so erasing the first element drops it. An optional
    // without a value compares unequal to 1, so the first row loses it just as the one with 2
    // does.
    if (dotHidden && c.hidden != 1u) expected.erase(expected.begin());
    EXPECT_EQ(files, expected) << c.hidden.value_or(99) << " " << c.hideFileExt.value_or(99);
  }
}

}  // namespace
