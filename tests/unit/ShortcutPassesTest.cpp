/*
 * Checks the retry loop that asks a component to create shortcuts, with a fake in the component's
 * place. RunShortcutPasses requests the start menu links and, if wanted, the desktop link, marks
 * those made in the script, and after a pause starts another pass for the rest. The fake records
 * the requests and counts the pauses, so the tests can tell how many passes ran without any real
 * waiting.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ShortcutPasses.h"

namespace {

// A shortcut component that fails each link a given number of times first.
struct FakeComponent {
  std::map<std::string, int> failuresLeft;
  std::vector<LinkRequest> calls;
  int pauses = 0;

  int Create(const LinkRequest& link) {
    calls.push_back(link);
    // A name not seen before is added with 0 and so succeeds at once. The reference makes the
    // countdown last from one call to the next.
    int& left = failuresLeft[link.linkName];
    if (left > 0) {
      --left;
      return 0;
    }
    return 1;
  }

  // Changes the caller's script: the created flags are set there, and the tests read them
  // afterwards.
  bool Run(ShortcutScript& script, bool desktop) {
    return RunShortcutPasses(
        script, desktop, "My Tools", "C:\\Program Files\\Vantrel",
        [this](const LinkRequest& link) { return Create(link); }, [this] { ++pauses; });
  }

  int CallsFor(const std::string& linkName) const {
    int count = 0;
    for (const LinkRequest& call : calls) count += call.linkName == linkName;
    return count;
  }
};

ShortcutScript TwoEntries() {
  return {{{"Vantrel.exe", "Vantrel", false}, {"Readme.txt", "Read Me", false}},
          {"Vantrel.exe", "Desk", false},
          std::nullopt};
}

TEST(ShortcutPasses, OnePassWhenEverythingIsMadeAndTheCallsNameTheirPlaces) {
  FakeComponent component;
  ShortcutScript script = TwoEntries();
  EXPECT_TRUE(component.Run(script, true));
  ASSERT_EQ(component.calls.size(), 3u);
  EXPECT_EQ(component.pauses, 0);
  const LinkRequest& first = component.calls[0];
  // The start menu folder gets a leading backslash, while the desktop is reached by a relative
  // path that climbs two levels.
  EXPECT_EQ(first.folder, "\\My Tools");
  EXPECT_EQ(first.linkName, "Vantrel");
  EXPECT_EQ(first.linkPath, "C:\\Program Files\\Vantrel\\Vantrel.exe");
  EXPECT_EQ(first.arguments, "");
  EXPECT_EQ(component.calls[1].linkPath, "C:\\Program Files\\Vantrel\\Readme.txt");
  const LinkRequest& desktop = component.calls[2];
  EXPECT_EQ(desktop.folder, "..\\..\\Desktop");
  EXPECT_EQ(desktop.linkName, "Desk");
  EXPECT_TRUE(script.startMenu[0].created && script.startMenu[1].created && script.desktop.created);
}

// Pass one makes three requests and "Read Me" fails; after one pause, pass two asks for it alone.
TEST(ShortcutPasses, AShortcutFailingOnceIsAskedForAgainAndOnlyIt) {
  FakeComponent component;
  component.failuresLeft["Read Me"] = 1;
  ShortcutScript script = TwoEntries();
  EXPECT_TRUE(component.Run(script, true));
  EXPECT_EQ(component.CallsFor("Vantrel"), 1);
  EXPECT_EQ(component.CallsFor("Read Me"), 2);
  EXPECT_EQ(component.CallsFor("Desk"), 1);
  EXPECT_EQ(component.pauses, 1);
}

// Pauses fall between passes and not after the last, so eleven passes give ten. 1000 failures are
// more than the passes can use up. "Desk" is still tried although "Read Me", ahead of it, keeps
// failing.
TEST(ShortcutPasses, GivesUpAfterElevenPassesWithTenPauses) {
  FakeComponent component;
  component.failuresLeft["Read Me"] = 1000;
  component.failuresLeft["Desk"] = 1000;
  ShortcutScript script = TwoEntries();
  EXPECT_FALSE(component.Run(script, true));
  EXPECT_EQ(component.CallsFor("Vantrel"), 1);
  EXPECT_EQ(component.CallsFor("Read Me"), 11);
  EXPECT_EQ(component.CallsFor("Desk"), 11);
  EXPECT_EQ(component.pauses, 10);
  EXPECT_TRUE(script.startMenu[0].created);
  EXPECT_FALSE(script.startMenu[1].created);
}

// Ten failures use up passes one to ten, and the last allowed request succeeds. One more failure
// would turn the result to false.
TEST(ShortcutPasses, MadeOnTheEleventhPassCounts) {
  FakeComponent component;
  component.failuresLeft["Vantrel"] = 10;
  ShortcutScript script = TwoEntries();
  EXPECT_TRUE(component.Run(script, false));
  EXPECT_EQ(component.CallsFor("Vantrel"), 11);
}

// The result is true although the desktop link isn't made: a link that wasn't wanted doesn't count
// as missing.
TEST(ShortcutPasses, WithoutTheDesktopBoxTheDesktopIsNeverAskedFor) {
  FakeComponent component;
  ShortcutScript script = TwoEntries();
  EXPECT_TRUE(component.Run(script, false));
  EXPECT_EQ(component.CallsFor("Desk"), 0);
  EXPECT_EQ(component.calls.size(), 2u);
}

// An answer of 2 would pass a test for non-zero, and the loop would then end in pass one without a
// pause. Ten pauses show that it ran to its limit.
TEST(ShortcutPasses, OnlyAnswerOneMeansMade) {
  ShortcutScript script = TwoEntries();
  int pauses = 0;
  const bool made = RunShortcutPasses(
      script, false, "F", "P", [](const LinkRequest&) { return 2; }, [&] { ++pauses; });
  EXPECT_FALSE(made);
  EXPECT_EQ(pauses, 10);
}

}  // namespace
