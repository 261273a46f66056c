#include "MenuIcons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLines.h"
#include "SubfolderListing.h"

namespace {
// An ask as a line: "how path (folder)", or "none".
std::string Text(const std::optional<IconAsk>& ask) {
  if (!ask) return "none";
  const char* how[] = {"kind", "file", "name"};
  return std::string(how[ask->how]) + " " + ask->path + (ask->folder ? " (folder)" : "");
}

FolderMenuState Menu() {
  FolderMenuState menu;
  menu.entries[0] = {"Work", "C:\\Work", true, true};
  menu.entries[1] = {"Away", "N:\\Away", false, false};
  menu.entries[2] = {"Not Set", "", false, false};
  menu.subfolders = true;
  menu.icons = true;
  return menu;
}

TEST(MenuIcons, EntriesNamingWhatHasAnIconShowItAndCommandsNone) {
  const FolderMenuState menu = Menu();
  std::vector<std::string> lines;
  const std::function<void(const std::vector<MenuItem>&)> walk =
      [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
          if (item.kind == MenuItem::Separator) continue;
          lines.push_back(item.caption + ": " + Text(IconOf(item, &menu)));
          if (item.folder.empty()) walk(item.children);
        }
      };
  walk(MenuLayout(menu));
  const std::vector<std::string> expected = {
      "1. Work: file C:\\Work (folder)",
      // A favourite's folder that is not there: its kind's icon alone.
      "2. Away: kind N:\\Away (folder)",
      "3. Not Set: none",
      "4. : none",
      "5. : none",
      "6. : none",
      "7. : none",
      "8. : none",
      "Drives: none",
      "A:\\: file A:\\ (folder)",
      "C:\\: file C:\\ (folder)",
      "D:\\: file D:\\ (folder)",
      "E:\\: file E:\\ (folder)",
      "F:\\: file F:\\ (folder)",
      "G:\\: file G:\\ (folder)",
      "H:\\: file H:\\ (folder)",
      "System Folders: none",
      "My Computer: name ::{20D04FE0-3AEA-1069-A2D8-08002B30309D} (folder)",
      "Control Panel: name ::{21EC2020-3AEA-1069-A2DD-08002B30309D} (folder)",
      "Dial-Up Networking: name ::{992CFFA0-F557-101A-88EC-00DD010CCC48} (folder)",
      "Printers: name ::{2227A280-3AEA-1069-A2DE-08002B30309D} (folder)",
      "Recycle Bin: name ::{645FF040-5081-101B-9F08-00AA002F954E} (folder)",
      "Normal Mode: none",
      "Explore Mode: none",
      "Refresh Menu: none",
      "Configuration ...: none",
      "About: none",
      "Read Me: none",
      "Close Program: none",
  };
  EXPECT_EQ(lines, expected);
}

TEST(MenuIcons, AListingsFoldersAndFilesShowTheirsAndItsOpenAndMoreNone) {
  Listing listing{Listing::Listed, {"Plain", "Own"}};
  listing.ownIcons = {false, true};
  for (const char* name : {"a.txt", "b.EXE", "c.lnk", "d.ico", "e", "f.url"}) {
    listing.files.push_back({name, false});
  }
  for (int i = 0; i < 600; ++i) listing.names.push_back("More " + std::to_string(i));
  std::vector<std::string> lines;
  for (const MenuItem& item : SubfolderItems(listing, "C:\\Work", 100)) {
    if (item.kind == MenuItem::Separator || item.caption.rfind("More ", 0) == 0) {
      if (item.caption == "More ...")
        lines.push_back(item.caption + ": " + Text(IconOf(item, nullptr)));
      continue;
    }
    lines.push_back(item.caption + ": " + Text(IconOf(item, nullptr)));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"Open: none", "Plain: kind C:\\Work\\Plain (folder)",
                                      "Own: file C:\\Work\\Own (folder)", "More ...: none"}));

  listing.names.resize(2);
  lines.clear();
  for (const MenuItem& item : SubfolderItems(listing, "C:\\Work", 100)) {
    if (!item.file.empty()) lines.push_back(item.caption + ": " + Text(IconOf(item, nullptr)));
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"a.txt: kind C:\\Work\\a.txt", "b.EXE: file C:\\Work\\b.EXE",
                                      "c.lnk: file C:\\Work\\c.lnk", "d.ico: file C:\\Work\\d.ico",
                                      "e: kind C:\\Work\\e", "f.url: file C:\\Work\\f.url"}));
}

TEST(MenuIcons, WhatWaitsForItsFileShowsItsKindsIconMeanwhile) {
  EXPECT_EQ(Text(GenericOf({IconAsk::ByFile, "C:\\a.exe", false})), "kind C:\\a.exe");
  EXPECT_EQ(Text(GenericOf({IconAsk::ByFile, "C:\\Own", true})), "kind C:\\Own (folder)");
  EXPECT_EQ(Text(GenericOf({IconAsk::ByAttributes, "C:\\a.txt", false})), "kind C:\\a.txt");
}

TEST(MenuIcons, AThemedMenuTakesPremultipliedBitmapsAndAnyOtherDrawsThem) {
  EXPECT_EQ(ChooseMenuBitmap(true), MenuBitmap::Premultiplied);
  EXPECT_EQ(ChooseMenuBitmap(false), MenuBitmap::DrawnOnRequest);
}
}  // namespace
