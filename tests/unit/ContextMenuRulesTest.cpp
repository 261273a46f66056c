/*
 * Follows a right-clicked menu entry through three decisions: which item it names, whether the
 * shell may be asked about that item yet, and in which folder a chosen verb runs. Each test is a
 * table of inputs and expected results, and the tables share no state.
 */
#include "ContextMenuRules.h"

#include <gtest/gtest.h>

#include "CommandLines.h"

namespace {

TEST(ContextMenuRules, EntriesThatNameAnItemGetTheShellsMenu) {
  // Only entries 0 and 2 get a path; entry 1 keeps its default, so the command kCmdFolder + 1 must
  // name no item.
  FolderMenuState menu;
  menu.entries[0].path = "C:\\Work";
  menu.entries[2].path = "\\\\server\\share\\Team";
  using K = ContextItem::Kind;
  struct Case {
    const char* what;
    unsigned command;
    const char* submenuFolder;
    // No value means that the entry gets no shell menu.
    std::optional<ContextItem> item;
  };
  // A submenu's folder names the item by itself, even with command 0. Drive commands skip B:
  // offset 0 is A, 1 is C and 6 is H. System folders are named by their "::{...}" part alone,
  // without the display name used in command lines.
  const Case cases[] = {
      {"a favourite", kCmdFolder, "", ContextItem{K::Folder, "C:\\Work"}},
      {"a favourite on a share", kCmdFolder + 2, "",
       ContextItem{K::Folder, "\\\\server\\share\\Team"}},
      {"a favourite without a folder", kCmdFolder + 1, "", std::nullopt},
      {"a favourite's submenu", kCmdFolder, "C:\\Work", ContextItem{K::Folder, "C:\\Work"}},
      {"the first drive", kCmdDrive, "", ContextItem{K::Folder, "A:\\"}},
      {"the last drive", kCmdDrive + 6, "", ContextItem{K::Folder, "H:\\"}},
      {"a drive's submenu", kCmdDrive + 1, "C:\\", ContextItem{K::Folder, "C:\\"}},
      {"a subfolder's submenu", 0, "C:\\Work\\Sub", ContextItem{K::Folder, "C:\\Work\\Sub"}},
      {"My Computer", kCmdMyComputer, "",
       ContextItem{K::SystemFolder, "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"}},
      {"Control Panel", kCmdControlPanel, "",
       ContextItem{K::SystemFolder, "::{21EC2020-3AEA-1069-A2DD-08002B30309D}"}},
      {"Recycle Bin", kCmdRecycle, "",
       ContextItem{K::SystemFolder, "::{645FF040-5081-101B-9F08-00AA002F954E}"}},
      {"a submenu's \"Open\"", kCmdSubfolder, "", std::nullopt},
      {"\"More ...\" or \"Open\" further down", kCmdSubfolder + 40, "", std::nullopt},
      {"\"(empty)\" and the like", 0, "", std::nullopt},
      {"Normal Mode", kCmdNormal, "", std::nullopt},
      {"Refresh Menu", kCmdRefresh, "", std::nullopt},
      {"Close Program", kCmdExit, "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContextItemOf(menu, c.command, c.submenuFolder), c.item) << c.what;
  }
}

TEST(ContextMenuRules, TheShellIsAskedOnlyOnceTheFolderAnswered) {
  const PathCheck none;
  const PathCheck pending{CheckState::Pending, false, true, 1500};
  const PathCheck there{CheckState::Answered, true, false, 0};
  const PathCheck missing{CheckState::Answered, false, false, 0};
  // Differs from missing only in the look-up still running, and that alone turns the answer from
  // Ask to DoesNotAnswer.
  const PathCheck hangs{CheckState::Answered, false, true, 0};  // past its deadline
  struct Case {
    const char* what;
    ItemFacts facts;
    ItemAnswer answer;
  };
  // The item's own listing decides first: while it is pending the answer is Wait, even though the
  // folder is listed elsewhere and its check found it. One that could not be read still counts as
  // an answer. Without an own listing, being listed by another is enough, and only then does the
  // check's state matter.
  const Case cases[] = {
      {"its own listing answered", {Listing::Listed, false, none}, ItemAnswer::Ask},
      {"its own listing could not be read: the folder answered",
       {Listing::CannotRead, false, none},
       ItemAnswer::Ask},
      {"its own listing passed its deadline",
       {Listing::DoesNotAnswer, true, there},
       ItemAnswer::DoesNotAnswer},
      {"its own listing under way", {Listing::Pending, true, there}, ItemAnswer::Wait},
      {"listed by an answering listing of this menu", {std::nullopt, true, none}, ItemAnswer::Ask},
      {"nothing known: a fresh check first", {std::nullopt, false, none}, ItemAnswer::Check},
      {"its check under way", {std::nullopt, false, pending}, ItemAnswer::Wait},
      {"its check answered", {std::nullopt, false, there}, ItemAnswer::Ask},
      {"its check answered missing: the shell says so itself",
       {std::nullopt, false, missing},
       ItemAnswer::Ask},
      {"its check's look-up hangs", {std::nullopt, false, hangs}, ItemAnswer::DoesNotAnswer},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerOf(c.facts), c.answer) << c.what;
}

TEST(ContextMenuRules, AVerbRunsInTheFolderHoldingTheItem) {
  const std::pair<ContextItem, std::string> cases[] = {
      {{ContextItem::Folder, "C:\\Work\\Sub"}, "C:\\Work"},
      {{ContextItem::Folder, "C:\\Work"}, "C:\\"},
      {{ContextItem::Folder, "C:\\Work\\"}, "C:\\"},
      {{ContextItem::Folder, "C:\\"}, "C:\\"},
      {{ContextItem::Folder, "\\\\server\\share\\Team"}, "\\\\server\\share"},
      {{ContextItem::File, "C:\\Work\\notes.txt"}, "C:\\Work"},
      {{ContextItem::SystemFolder, "::{645FF040-5081-101B-9F08-00AA002F954E}"}, ""},
  };
  for (const auto& [item, folder] : cases) EXPECT_EQ(VerbFolder(item), folder) << item.path;
}

}  // namespace
