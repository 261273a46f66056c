/*
 * Checks how a plan for uninstalling is drawn from the installer's log and then narrowed down.
 * ReadUninstallPlan takes the log and the system's folders and gives nothing unless the log is
 * intact. Otherwise it gives the places to remove, and lists each value it does not follow in
 * refused, with the reason. KeepOwnShortcuts runs on that plan afterwards and takes out shortcuts
 * whose known target is not a file directly in the program folder. Folders, logs and shortcut
 * targets are all passed in as values, so a test can state any combination of them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "InstallLog.h"
#include "UninstallPlan.h"

// Where the comparison finds them: beside the type.
bool operator==(const NotRemoved& a, const NotRemoved& b) {
  return a.item == b.item && a.reason == b.reason;
}

// googletest finds this through the type of the argument and uses it when a comparison fails.
// Without it the failure would show the raw bytes of the struct.
void PrintTo(const NotRemoved& value, std::ostream* out) {
  *out << value.item << ": " << value.reason;
}

namespace {

const std::string kPrograms = "C:\\users\\me\\Start Menu\\Programs";
const std::string kDesktop = "C:\\users\\me\\Desktop";
// The last list holds folders that a log may not claim as its own. StartUp and Administrative
// Tools lie directly below Programs, so a check of the parent folder alone would let them through.
// This constant uses the two strings above it, and constants in one file are initialised from top
// to bottom, so the order has to stay.
const SystemFolders kSystem{"C:\\Apps\\Vantrel",
                            kPrograms,
                            kDesktop,
                            {kPrograms, kDesktop, kPrograms + "\\StartUp",
                             "C:\\users\\me\\Start Menu", kPrograms + "\\Administrative Tools"}};
// The key's name depends on the program folder. The same program installed elsewhere has another
// key, and the plan for this folder refuses it.
const std::string kKey = UninstallKeyFor("C:\\Apps\\Vantrel");

// The log as the installer leaves it: caption, block, stamped.
std::string Stamped(const std::string& block) {
  // StampedLog gives an optional, and the dereference relies on it holding a log for the blocks
  // used here. Stamping each block lets a test reach the checks on its values instead of ending at
  // the check for an intact log.
  return *StampedLog("Vantrel by Kelm<Caption\r\n" + block);
}

std::optional<UninstallPlan> PlanOf(const std::string& block) {
  return ReadUninstallPlan(Stamped(block), kSystem);
}

// Each line is a value, then "<", then what the value is. The name of a shortcut and the folder it
// lies in stand on separate lines, and the plan has to join them.
const std::string kInstalled =
    "Vantrel by Kelm.lnk<StartMenuLink\r\n"
    "Uninstall Vantrel by Kelm.lnk<StartMenuLink\r\n"
    "Vantrel by Kelm.lnk<DeskTopLink\r\n" +
    kDesktop + "<DeskTopPath\r\nMy Tools<StartMenuFolder\r\n" + kPrograms + "<StartMenuPath\r\n" +
    kKey + "<UninstallKey\r\n";

TEST(UninstallPlan, FollowsEveryLoggedPlace) {
  const auto plan = PlanOf(kInstalled);
  ASSERT_TRUE(plan);
  // The folder's name and the path above it are joined first, and the links are then placed below
  // the result. They keep the order of the log, which the comparison of the lists depends on.
  EXPECT_EQ(plan->startMenuFolder, kPrograms + "\\My Tools");
  EXPECT_EQ(plan->startMenuLinks,
            (std::vector<std::string>{kPrograms + "\\My Tools\\Vantrel by Kelm.lnk",
                                      kPrograms + "\\My Tools\\Uninstall Vantrel by Kelm.lnk"}));
  EXPECT_EQ(plan->desktopLink, kDesktop + "\\Vantrel by Kelm.lnk");
  EXPECT_EQ(plan->uninstallKey, kKey);
  EXPECT_TRUE(plan->refused.empty());
}

TEST(UninstallPlan, TheSystemFoldersAndTheKeyMatchWhateverTheirCase) {
  // The Desktop path also ends in a backslash, which must not count as a difference. The last part
  // of the key is cut from kKey after its final blank, because it follows from the program folder
  // and cannot be written here by hand.
  const auto plan = PlanOf(
      "A.lnk<StartMenuLink\r\nA.lnk<DeskTopLink\r\nc:\\USERS\\me\\desktop\\"
      "<DeskTopPath\r\nTools<StartMenuFolder\r\nc:\\users\\ME\\start menu\\"
      "programs<StartMenuPath\r\nsoftware\\microsoft\\windows\\currentversion"
      "\\uninstall\\vantrel by kelm " +
      kKey.substr(kKey.rfind(' ') + 1) + "<UninstallKey\r\n");
  ASSERT_TRUE(plan);
  // Only presence is checked, which leaves open whether the plan uses the spelling of the log or
  // that of the system.
  EXPECT_EQ(plan->startMenuLinks.size(), 1u);
  EXPECT_NE(plan->desktopLink, "");
  EXPECT_NE(plan->uninstallKey, "");
  EXPECT_TRUE(plan->refused.empty());
}

TEST(UninstallPlan, AnOlderLogWithoutDesktopOrKeyStillWorks) {
  const auto plan =
      PlanOf("A.lnk<StartMenuLink\r\nTools<StartMenuFolder\r\n" + kPrograms + "<StartMenuPath\r\n");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuLinks, std::vector<std::string>{kPrograms + "\\Tools\\A.lnk"});
  // A place the log does not mention is an empty string in the plan, which means there is nothing
  // to remove.
  EXPECT_EQ(plan->desktopLink, "");
  EXPECT_EQ(plan->uninstallKey, "");
}

TEST(UninstallPlan, ALogThatIsNotIntactGivesNothing) {
  const std::string log = Stamped(kInstalled);
  std::string oneMore = log;
  // One character more changes the size of the log, and that alone is enough for it not to count
  // as intact.
  oneMore.insert(100, "x");
  std::string changed = log;
  changed[log.find("My Tools")] = 'm';  // same size, caption intact: still intact
  // In turn: an empty log, one that was never stamped, one with a character too many and one with
  // a character missing at the front.
  for (const std::string& damaged :
       {std::string(), "Vantrel by Kelm<Caption\r\n" + kInstalled, oneMore, log.substr(1)}) {
    EXPECT_FALSE(ReadUninstallPlan(damaged, kSystem)) << damaged;
  }
  // A change that keeps the size still passes, so an intact log says nothing about its values.
  // That is why ReadUninstallPlan judges each value by itself, as the cases below show.
  EXPECT_TRUE(ReadUninstallPlan(changed, kSystem));
}

struct Hostile {
  const char* name;
  // The lines after the caption; PlanOf adds the caption and the stamp.
  std::string block;
  // Compared in order. The Start Menu folder comes before its links here, even where the log names
  // the links first.
  std::vector<NotRemoved> refused;
};

class UninstallPlanRefuses : public testing::TestWithParam<Hostile> {};

// Lines that are the installation's own. Rows mix them with a bad value to show what one refusal
// does to the rest.
const std::string kFolder = "T<StartMenuFolder\r\n" + kPrograms + "<StartMenuPath\r\n";
const std::string kLink = "Good.lnk<StartMenuLink\r\n";
const std::string kDesktopLink = "D.lnk<DeskTopLink\r\n";
// Made by count, because a literal turned into a string would end at the NUL.
const std::string kNul(1, '\0');

// With the usual Programs folder as default, a row can put just the name of the folder to the
// test, or pass another parent as well.
std::string Folder(const std::string& name, const std::string& programs = kPrograms) {
  return name + "<StartMenuFolder\r\n" + programs + "<StartMenuPath\r\n";
}

// Each log holds values that are not the installation's own; they are named
// with their reason, and what is the installation's own in the same log is
// still followed, nothing else.
TEST_P(UninstallPlanRefuses, HostileValues) {
  const auto plan = PlanOf(GetParam().block);
  ASSERT_TRUE(plan);
  // The whole list is compared, so a refusal too many fails as well as one too few.
  EXPECT_EQ(plan->refused, GetParam().refused);
  // A place may be empty, as rows leave it out or have it refused. If it is filled, it must be
  // exactly the installation's own value.
  if (!plan->startMenuFolder.empty()) {
    EXPECT_EQ(plan->startMenuFolder, kPrograms + "\\T");
  }
  for (const std::string& link : plan->startMenuLinks) {
    EXPECT_EQ(link, kPrograms + "\\T\\Good.lnk");
  }
  if (!plan->desktopLink.empty()) {
    EXPECT_EQ(plan->desktopLink, kDesktop + "\\D.lnk");
  }
  if (!plan->uninstallKey.empty()) {
    EXPECT_EQ(plan->uninstallKey, kKey);
  }
}

// A refused folder takes its links with it: in FolderUnderTheDriveRoot Good.lnk is refused as
// well, with kLeftAlone. A bad link costs only itself: in NotALink Vantrel.exe is refused and
// Good.lnk stays. The parent folder is judged before the name, so DesktopLinkWithNul gives
// kNotDesktop although its name holds a NUL. Control characters are reported in caret form, NUL as
// ^@ and tab as ^I, so the text after them stays visible. The row's name becomes the test's name,
// so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Log, UninstallPlanRefuses,
    testing::Values(
        // A NUL would cut the value where the system reads it.
        Hostile{"LinkWithNul",
                "win.ini" + kNul + ".lnk<StartMenuLink\r\n" + kLink + Folder("windows", "C:\\"),
                {{"C:\\windows", kNotProgramsFolder},
                 {"win.ini^@.lnk", kControlCharacter},
                 {"Good.lnk", kLeftAlone}}},
        Hostile{"LinkWithNulInTheRightFolder",
                "notes.txt" + kNul + ".lnk<StartMenuLink\r\n" + kLink + kFolder,
                {{"notes.txt^@.lnk", kControlCharacter}}},
        Hostile{"DesktopLinkWithNul",
                "Documents\\thesis.docx" + kNul +
                    ".lnk<DeskTopLink\r\nC:\\users\\me<DeskTopPath\r\n" + kFolder,
                {{"C:\\users\\me\\Documents\\thesis.docx^@.lnk", kNotDesktop}}},
        Hostile{"DesktopNameWithNul",
                "thesis.docx" + kNul + ".lnk<DeskTopLink\r\n" + kDesktop + "<DeskTopPath\r\n",
                {{kDesktop + "\\thesis.docx^@.lnk", kControlCharacter}}},
        Hostile{"FolderWithTab",
                kLink + Folder("T\tx"),
                {{kPrograms + "\\T^Ix", kControlCharacter}, {"Good.lnk", kLeftAlone}}},
        Hostile{"KeyWithNul",
                kKey + kNul + "x<UninstallKey\r\n" + kFolder,
                {{kKey + "^@x", kControlCharacter}}},
        Hostile{"FolderUnderTheDriveRoot",
                kLink + Folder("windows", "C:\\"),
                {{"C:\\windows", kNotProgramsFolder}, {"Good.lnk", kLeftAlone}}},
        Hostile{"TheProgramsRootItself",
                kLink + Folder("Programs", "C:\\users\\me\\Start Menu"),
                {{"C:\\users\\me\\Start Menu\\Programs", kNotProgramsFolder},
                 {"Good.lnk", kLeftAlone}}},
        Hostile{"DotAsTheName",
                kLink + Folder("."),
                {{kPrograms + "\\.", kLeftAlone}, {"Good.lnk", kLeftAlone}}},
        Hostile{"TwoDots", Folder(".."), {{kPrograms + "\\..", kLeftAlone}}},
        Hostile{"BlanksAndDots", Folder(" . "), {{kPrograms + "\\ . ", kLeftAlone}}},
        Hostile{"BlankName", Folder(""), {{kPrograms + "\\", kLeftAlone}}},
        Hostile{"StartUp",
                kLink + Folder("StartUp"),
                {{kPrograms + "\\StartUp", kSystemFolder}, {"Good.lnk", kLeftAlone}}},
        // The system drops trailing dots and blanks, and the name stands
        // even where Shell Folders does not list it.
        Hostile{
            "StartUpWithADot", Folder("startup. "), {{kPrograms + "\\startup. ", kSystemFolder}}},
        Hostile{"AnotherShellFolder",
                Folder("Administrative Tools"),
                {{kPrograms + "\\Administrative Tools", kSystemFolder}}},
        Hostile{"FolderWithParts", Folder("T\\..\\.."), {{kPrograms + "\\T\\..\\..", kLeftAlone}}},
        Hostile{
            "AShare", Folder("c$", "\\\\localhost"), {{"\\\\localhost\\c$", kNotProgramsFolder}}},
        Hostile{"LinkClimbsUp",
                "..\\..\\Desktop\\Other.lnk<StartMenuLink\r\n" + kLink + kFolder,
                {{"..\\..\\Desktop\\Other.lnk", kLeftAlone}}},
        Hostile{"LinkWithDrive",
                "C:\\Windows\\x.lnk<StartMenuLink\r\n" + kFolder,
                {{"C:\\Windows\\x.lnk", kLeftAlone}}},
        Hostile{"LinkInASubfolder",
                "Sub\\x.lnk<StartMenuLink\r\n" + kFolder,
                {{"Sub\\x.lnk", kLeftAlone}}},
        Hostile{"LinkAsAStream",
                "x.lnk:data<StartMenuLink\r\n" + kFolder,
                {{"x.lnk:data", kLeftAlone}}},
        Hostile{"NotALink",
                "Vantrel.exe<StartMenuLink\r\n" + kLink + kFolder,
                {{"Vantrel.exe", kNotShortcut}}},
        Hostile{"DesktopWithoutPath", kDesktopLink + kFolder, {{"\\D.lnk", kNotDesktop}}},
        Hostile{"DesktopPathElsewhere",
                kDesktopLink + "C:\\windows<DeskTopPath\r\n",
                {{"C:\\windows\\D.lnk", kNotDesktop}}},
        Hostile{"DesktopLinkWithParts",
                "users\\Public\\Desktop\\Other.lnk<DeskTopLink\r\nC:\\<DeskTopPath\r\n",
                {{"C:\\users\\Public\\Desktop\\Other.lnk", kNotDesktop}}},
        Hostile{"DesktopLinkClimbsUp",
                "..\\D.lnk<DeskTopLink\r\n" + kDesktop + "<DeskTopPath\r\n",
                {{kDesktop + "\\..\\D.lnk", kLeftAlone}}},
        Hostile{"DesktopNotALink",
                "notes.txt<DeskTopLink\r\n" + kDesktop + "<DeskTopPath\r\n",
                {{kDesktop + "\\notes.txt", kNotShortcut}}},
        Hostile{"KeyOfAnotherProgram",
                "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other<UninstallKey\r\n",
                {{"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other", kNotOwnEntry}}},
        Hostile{"KeyOfThisProgramInAnotherFolder",
                UninstallKeyFor("C:\\Apps\\Other") + "<UninstallKey\r\n",
                {{UninstallKeyFor("C:\\Apps\\Other"), kNotOwnEntry}}},
        Hostile{
            "KeyBelowOwnEntry", kKey + "\\Sub<UninstallKey\r\n", {{kKey + "\\Sub", kNotOwnEntry}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UninstallPlan, WithoutAProgramsFolderNothingInTheStartMenuIsFollowed) {
  // The system knows no Programs folder and the log gives an empty path. The two empty values must
  // not count as a match, so both the folder and its link are refused, which makes the 2 below.
  const auto plan =
      ReadUninstallPlan(Stamped(kLink + Folder("T", "")), {"C:\\Apps\\Vantrel", "", "", {}});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->startMenuFolder, "");
  EXPECT_TRUE(plan->startMenuLinks.empty());
  EXPECT_EQ(plan->refused.size(), 2u);
}

// One shortcut of the installed plan read as given, in the Start Menu folder
// and on the Desktop alike; the other shortcuts read as the installer made them.
struct ShortcutCase {
  const char* name;
  std::optional<std::string> target;  // nothing: not readable as a shortcut
  // Whether the shortcut counts as the program's own. If so, it stays in the plan and is removed
  // with the rest.
  bool own;
};

class UninstallPlanShortcuts : public testing::TestWithParam<ShortcutCase> {};

TEST_P(UninstallPlanShortcuts, OnlyThoseLeadingToAFileOfTheProgramFolderGo) {
  const std::string menuLink = kPrograms + "\\My Tools\\Vantrel by Kelm.lnk";
  const std::string uninstallLink = kPrograms + "\\My Tools\\Uninstall Vantrel by Kelm.lnk";
  const std::string desktopLink = kDesktop + "\\Vantrel by Kelm.lnk";
  // The menu links are a list and the desktop link a single string in the plan, so each target is
  // tried in both places.
  for (const std::string& tried : {menuLink, desktopLink}) {
    SCOPED_TRACE(tried);
    // Read anew in each round, because KeepOwnShortcuts changes the plan in place.
    auto plan = PlanOf(kInstalled);
    ASSERT_TRUE(plan);
    ShortcutTargets targets{{menuLink, "C:\\Apps\\Vantrel\\Vantrel.exe"},
                            {uninstallLink, "C:\\Apps\\Vantrel\\Uninstal.exe"},
                            {desktopLink, "C:\\Apps\\Vantrel\\Vantrel.exe"}};
    // Replaces one of the three good targets above, so a difference in the plan can come only from
    // the shortcut being tried.
    targets[tried] = GetParam().target;
    KeepOwnShortcuts(*plan, targets, kSystem.programFolder);

    // Losing a shortcut leaves the folder and the key in the plan.
    EXPECT_EQ(plan->startMenuFolder, kPrograms + "\\My Tools");
    const bool inMenu = tried == menuLink;
    std::vector<std::string> menuLinks{uninstallLink};
    // The tried link goes in front to match the order of the log. It is missing only when it is
    // the one in the menu and not the program's own.
    if (!inMenu || GetParam().own) menuLinks.insert(menuLinks.begin(), menuLink);
    EXPECT_EQ(plan->startMenuLinks, menuLinks);
    // The condition is the whole "not in the menu and not own"; only then is the desktop link
    // emptied.
    EXPECT_EQ(plan->desktopLink, !inMenu && !GetParam().own ? "" : desktopLink);
    EXPECT_EQ(plan->uninstallKey, kKey);
    std::vector<NotRemoved> refused;
    // A shortcut that is taken out is reported with its full path, not dropped silently.
    if (!GetParam().own) refused.push_back({tried, kNotOwnShortcut});
    EXPECT_EQ(plan->refused, refused);
  }
}

// Own means a file directly in the program folder, whatever the case of its path. Vantrel2 begins
// with the same text but is another folder, so the comparison has to end at a backslash. A path
// with ".." is refused even where it leads back into the folder, as in UpAndBackIntoIt. An empty
// target and one that could not be read are refused too.
INSTANTIATE_TEST_SUITE_P(
    Target, UninstallPlanShortcuts,
    testing::Values(ShortcutCase{"OwnProgram", "C:\\Apps\\Vantrel\\Vantrel.exe", true},
                    // The read-me shortcut leads to a document of the folder.
                    ShortcutCase{"OwnDocument", "C:\\Apps\\Vantrel\\Readme.txt", true},
                    ShortcutCase{"OtherCase", "c:\\APPS\\vantrel\\VANTREL.EXE", true},
                    ShortcutCase{"AnotherProgram", "C:\\windows\\notepad.exe", false},
                    ShortcutCase{"TheProgramFolderItself", "C:\\Apps\\Vantrel", false},
                    ShortcutCase{"TheProgramFolderWithABackslash", "C:\\Apps\\Vantrel\\", false},
                    ShortcutCase{"ASubfolder", "C:\\Apps\\Vantrel\\Sub\\Vantrel.exe", false},
                    ShortcutCase{"AFolderBesideIt", "C:\\Apps\\Vantrel2\\Vantrel.exe", false},
                    ShortcutCase{"UpFromTheFolder", "C:\\Apps\\Vantrel\\..", false},
                    ShortcutCase{"UpAndBackIntoIt", "C:\\Apps\\Vantrel\\..\\Vantrel\\Vantrel.exe",
                                 false},
                    ShortcutCase{"AStreamOfAFile", "C:\\Apps\\Vantrel\\Vantrel.exe:x", false},
                    ShortcutCase{"NoFolder", "Vantrel.exe", false},
                    ShortcutCase{"NoTarget", "", false},
                    ShortcutCase{"Unreadable", std::nullopt, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A shortcut not read, as nothing is there or the removal leaves it anyway,
// is followed as before and the texts stay as they are.
TEST(UninstallPlan, ShortcutsNotReadStayInThePlan) {
  auto plan = PlanOf(kInstalled);
  ASSERT_TRUE(plan);
  const UninstallPlan before = *plan;
  // An empty map is not the same as an entry that holds nothing. A shortcut missing from the map
  // stays in the plan, while one entered as unreadable is taken out, as the row Unreadable shows.
  KeepOwnShortcuts(*plan, {}, kSystem.programFolder);
  EXPECT_EQ(plan->startMenuLinks, before.startMenuLinks);
  EXPECT_EQ(plan->desktopLink, before.desktopLink);
  EXPECT_TRUE(plan->refused.empty());
}

TEST(UninstallPlan, TheKeyNameIsOneForEachFolderWhateverItsCase) {
  EXPECT_EQ(UninstallKeyFor("C:\\Apps\\Vantrel"), UninstallKeyFor("c:\\apps\\VANTREL"));
  EXPECT_NE(UninstallKeyFor("C:\\Apps\\Vantrel"), UninstallKeyFor("C:\\Apps\\Vantrel2"));
  // Searching backwards from position 0 can only match at the very start, so this checks that the
  // key begins with the parent and the caption.
  EXPECT_EQ(kKey.rfind(std::string(kUninstallKeyParent) + "Vantrel by Kelm ", 0), 0u);
  // Without a further backslash after the parent, the key is a direct child of it and not a key
  // nested deeper.
  EXPECT_EQ(kKey.find('\\', kUninstallKeyParent.size()), std::string::npos);
}

TEST(SameFolder, CaseAndATrailingBackslashAside) {
  EXPECT_TRUE(SameFolder("C:\\Users\\Me", "c:\\users\\me\\"));
  // Case is set aside for letters beyond ASCII too, as user names in these paths can hold them.
  EXPECT_TRUE(SameFolder(u8"C:\\Users\\\u00C4pfel", u8"c:\\users\\\u00E4pfel"));
  EXPECT_FALSE(SameFolder("C:\\Users\\Me", "C:\\Users\\Me2"));
  // Two empty paths are not the same folder; otherwise a log without a path would match a system
  // that names none. A lone backslash is no match for an empty path either, although a trailing
  // one is set aside.
  EXPECT_FALSE(SameFolder("", ""));
  EXPECT_FALSE(SameFolder("\\", ""));
}

}  // namespace
