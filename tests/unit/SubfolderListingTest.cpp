#include "SubfolderListing.h"

#include <gtest/gtest.h>

namespace {

TEST(SubfolderListing, OnlyOnInAnyCaseSwitchesTheMenusOn) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"On", true},   {"on", true},   {"ON", true},    {"oN", true},   {" On ", true},
      {"off", false}, {"1", false},   {"", false},     {"   ", false}, {"Onn", false},
      {"O n", false}, {"yes", false}, {"true", false},
  };
  for (const auto& [value, on] : cases) EXPECT_EQ(SubfoldersOn(value), on) << '"' << value << '"';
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

}  // namespace
