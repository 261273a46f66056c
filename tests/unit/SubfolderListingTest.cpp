#include "SubfolderListing.h"

#include <gtest/gtest.h>

namespace {

TEST(SubfolderListing, OnlyOnInAnyCaseSwitchesTheMenusOn) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"On", true},   {"on", true},   {"ON", true},    {"oN", true},   {" On ", true},
      {"off", false}, {"1", false},   {"", false},     {"   ", false}, {"Onn", false},
      {"O n", false}, {"yes", false}, {"true", false},
  };
  for (const auto& [value, on] : cases) EXPECT_EQ(OptionOn(value), on) << '"' << value << '"';
}

TEST(SubfolderListing, HiddenFoldersAreListedAsExplorerShowsThem) {
  struct Case {
    bool showHidden, showSuperHidden, hidden, system, listed;
  };
  const std::vector<Case> cases = {
      {false, false, false, false, true},  // plain
      {false, false, false, true, true},   // system only: shown like any folder
      {false, false, true, false, false},  // hidden
      {true, false, true, false, true},
      {true, false, true, true, false},  // protected system folder
      {false, true, true, true, true},
      {true, true, true, true, true},
      {false, true, true, false, false},  // super-hidden shown, plain hidden not
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExplorerLists({c.showHidden, c.showSuperHidden}, c.hidden, c.system), c.listed)
        << c.showHidden << c.showSuperHidden << c.hidden << c.system;
  }
}

TEST(SubfolderListing, PathsJoinOnceWithABackslash) {
  EXPECT_EQ(SubfolderPath("C:\\", "Users"), "C:\\Users");
  EXPECT_EQ(SubfolderPath("C:\\Users", "Public"), "C:\\Users\\Public");
  EXPECT_EQ(SubfolderPath("\\\\server\\share", "Team"), "\\\\server\\share\\Team");
  EXPECT_EQ(SubfolderPath("D:\\Work\\", "a b"), "D:\\Work\\a b");
}

TEST(SubfolderListing, CaptionsAreCutToSeventyNineCharactersAndShowAmpersands) {
  const std::string long80(80, 'x');
  // "é" is two bytes and "𝄞" four: characters are counted, never split.
  std::string accents;
  for (int i = 0; i < 80; ++i) accents += "\xC3\xA9";
  std::string clefs;
  for (int i = 0; i < 80; ++i) clefs += "\xF0\x9D\x84\x9E";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Folder", "Folder"},
      {"Tom & Jerry", "Tom && Jerry"},
      {"&&", "&&&&"},
      {std::string(79, 'y'), std::string(79, 'y')},
      {long80, std::string(79, 'x')},
      {accents, accents.substr(0, 79 * 2)},
      {clefs, clefs.substr(0, 79 * 4)},
      {std::string(78, 'z') + "&&", std::string(78, 'z') + "&&"},
      {"\xFF"
       "bad",
       "\xFF"
       "bad"},
  };
  for (const auto& [name, caption] : cases) EXPECT_EQ(SubfolderCaption(name), caption) << name;
}

// One line an item: its kind, caption, flags (D default, - disabled), command
// and the folder a submenu lists.
std::vector<std::string> Lines(const std::vector<MenuItem>& items) {
  std::vector<std::string> lines;
  for (const MenuItem& item : items) {
    if (item.kind == MenuItem::Separator) {
      lines.push_back("-");
      continue;
    }
    std::string line = item.kind == MenuItem::Submenu ? "> " : "";
    line += item.caption;
    if (item.isDefault) line += " D";
    if (!item.enabled) line += " -";
    if (item.command != 0) line += " #" + std::to_string(item.command);
    if (!item.folder.empty()) line += " @" + item.folder;
    if (!item.file.empty()) line += " = " + item.file;
    lines.push_back(line);
  }
  return lines;
}

TEST(SubfolderListing, EachStateOfAListingHasItsSubmenu) {
  struct Case {
    const char* what;
    Listing listing;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"listed",
       {Listing::Listed, {"Folder 2", "Tom & Jerry"}},
       {"Open D #7", "-", "> Folder 2 @C:\\Work\\Folder 2",
        "> Tom && Jerry @C:\\Work\\Tom & Jerry"}},
      {"empty", {Listing::Listed, {}}, {"Open D #7", "-", "(empty) -"}},
      {"cannot be read", {Listing::CannotRead, {}}, {"Open D #7", "-", "(cannot be read) -"}},
      {"does not answer", {Listing::DoesNotAnswer, {}}, {"Open D #7", "-", "(does not answer) -"}},
      {"never answered", {Listing::Pending, {}}, {"Open D #7", "-", "(does not answer) -"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(SubfolderItems(c.listing, "C:\\Work", 7)), c.lines) << c.what;
  }
}

TEST(SubfolderListing, FiveHundredAreListedAndMoreOpensTheFolder) {
  for (const std::size_t count : {kMaxSubfolders - 1, kMaxSubfolders, kMaxSubfolders + 1, 600ul}) {
    Listing listing{Listing::Listed, {}};
    for (std::size_t i = 0; i < count; ++i) listing.names.push_back("F" + std::to_string(i));
    const std::vector<MenuItem> items = SubfolderItems(listing, "D:\\", 1234);
    const std::size_t listed = std::min(count, kMaxSubfolders);
    const bool more = count > kMaxSubfolders;
    ASSERT_EQ(items.size(), 2 + listed + (more ? 1 : 0)) << count;
    EXPECT_EQ(items[2].folder, "D:\\F0");
    EXPECT_EQ(items[1 + listed].folder, "D:\\F" + std::to_string(listed - 1)) << count;
    if (more) EXPECT_EQ(Lines({items.back()}), std::vector<std::string>{"More ... #1234"});
  }
}

TEST(SubfolderListing, FilesFollowTheFoldersAndShareTheirCap) {
  struct Case {
    const char* what;
    std::size_t folders, files;
    std::size_t shownFolders, shownFiles;
    bool more;
  };
  const Case cases[] = {
      {"files alone", 0, 3, 0, 3, false},
      {"both within the cap", 2, 3, 2, 3, false},
      {"the cap reached by both", 300, 200, 300, 200, false},
      {"files cut where both pass it", 300, 300, 300, 200, true},
      {"folders fill it: no file", 500, 1, 500, 0, true},
      {"folders past it", 600, 5, 500, 0, true},
  };
  for (const Case& c : cases) {
    Listing listing{Listing::Listed, {}};
    for (std::size_t i = 0; i < c.folders; ++i) listing.names.push_back("F" + std::to_string(i));
    for (std::size_t i = 0; i < c.files; ++i) listing.files.push_back({"f" + std::to_string(i)});
    const std::vector<MenuItem> items = SubfolderItems(listing, "D:\Work", 9);
    std::size_t folders = 0, files = 0, more = 0;
    for (const MenuItem& item : items) {
      if (item.kind == MenuItem::Submenu) ++folders;
      if (!item.file.empty()) {
        // After every folder.
        EXPECT_EQ(folders, c.shownFolders) << c.what;
        ++files;
      }
      if (item.caption == "More ...") ++more;
    }
    EXPECT_EQ(folders, c.shownFolders) << c.what;
    EXPECT_EQ(files, c.shownFiles) << c.what;
    EXPECT_EQ(more, c.more ? 1u : 0u) << c.what;
  }
}

TEST(SubfolderListing, AFileShowsItsNameAsExplorerDoes) {
  Listing listing{Listing::Listed, {"Docs"}};
  listing.files = {{"Tom & Jerry.txt", true}, {"archive.tar.gz", true},
                   {"notes.txt", false},      {".profile", true},
                   {"README", true},          {std::string(90, 'x') + ".txt", true}};
  EXPECT_EQ(
      Lines(SubfolderItems(listing, "C:\\Work", 7)),
      (std::vector<std::string>{
          "Open D #7", "-", "> Docs @C:\\Work\\Docs", "Tom && Jerry = C:\\Work\\Tom & Jerry.txt",
          "archive.tar = C:\\Work\\archive.tar.gz", "notes.txt = C:\\Work\\notes.txt",
          ".profile = C:\\Work\\.profile", "README = C:\\Work\\README",
          std::string(79, 'x') + " = C:\\Work\\" + std::string(90, 'x') + ".txt"}));
}

TEST(SubfolderListing, ExtensionsAreHiddenForKnownTypesUnlessExplorerShowsThem) {
  struct Case {
    std::optional<unsigned long> hideFileExt;
    bool known;
    bool hidden;
  };
  const Case cases[] = {
      {std::nullopt, true, true},   {1, true, true},   {0, true, false},  {2, true, true},
      {std::nullopt, false, false}, {1, false, false}, {0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtensionHidden(c.hideFileExt, c.known), c.hidden)
        << c.hideFileExt.value_or(99) << " " << c.known;
  }
  const std::pair<const char*, const char*> extensions[] = {{"a.txt", ".txt"}, {"a.tar.gz", ".gz"},
                                                            {".profile", ""},  {"README", ""},
                                                            {"a.", "."},       {"", ""}};
  for (const auto& [name, extension] : extensions)
    EXPECT_EQ(FileExtension(name), extension) << name;
}

}  // namespace
