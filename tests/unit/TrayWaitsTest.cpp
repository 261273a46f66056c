/*
 * Runs scripted events through the waits of the tray program on a clock that is a plain number, so
 * deadlines pass without real time or a window. A script is a list of steps, and Play applies each
 * to two FolderChecks, one for folders and one for programs, and to one TrayWaits. After every
 * step it takes whatever has settled and notes it as text, which the table compares step by step.
 * The last two tests call TrayWaits directly, for the messages kept during a reload and the clicks
 * kept for the browser.
 */
#include "TrayWaits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
constexpr unsigned kDeadline = 1500;
constexpr unsigned kMove = 0x0200, kLeftDown = 0x0201, kRightDown = 0x0204;
const std::string kFavourite = "F:\\Share\\Work";
const std::string kOther = "C:\\Local";
const std::string kDrive = "D:\\";
const std::string kBrowser = "B:\\Tools\\browse.exe";

// One thing that happens to the window, at a time on its clock.
struct Step {
  // The op picks which of the fields below Play reads; the helper functions fill the others with
  // placeholders.
  enum Op { AskFolder, AskProgram, AnswerFolder, AnswerProgram, ClockAt, Wait, Close } op;
  std::string path;
  bool exists = false;        // an answer
  unsigned long long at = 0;  // ClockAt: the time now, deadlines passing
  Waiting::Kind kind = Waiting::LeftClick;
};

// The check starts at the clock's present time, so an At step before it moves its deadline too.
Step Ask(const std::string& path) { return {Step::AskFolder, path, false, 0, Waiting::LeftClick}; }
Step AskBrowser() { return {Step::AskProgram, kBrowser, false, 0, Waiting::LeftClick}; }
Step Answer(const std::string& path, bool exists) {
  return {Step::AnswerFolder, path, exists, 0, Waiting::LeftClick};
}
Step BrowserAnswer(bool exists) {
  return {Step::AnswerProgram, kBrowser, exists, 0, Waiting::LeftClick};
}
// The time is absolute, not added to the last one: At(1499) followed by At(1500) moves the clock
// by 1.
Step At(unsigned long long at) { return {Step::ClockAt, "", false, at, Waiting::LeftClick}; }
// The path stays empty for the kinds whose cases name no folder of their own: Reload, Menu and
// Click.
Step WaitFor(Waiting::Kind kind, const std::string& path = "") {
  return {Step::Wait, path, false, 0, kind};
}
Step CloseProgram() { return {Step::Close, "", false, 0, Waiting::LeftClick}; }

const char* Name(Waiting::Kind kind) {
  switch (kind) {
    case Waiting::LeftClick:
      return "LeftClick";
    case Waiting::Favourite:
      return "Favourite";
    case Waiting::Drive:
      return "Drive";
    case Waiting::Subfolder:
      return "Subfolder";
    case Waiting::File:
      return "File";
    case Waiting::Reload:
      return "Reload";
    case Waiting::Menu:
      return "Menu";
    case Waiting::Click:
      return "Click";
  }
  // Reached only by a value outside the enumerators, as every case above returns.
  return "?";
}

// What acts after each step, a folder's wait with the answer it acts on:
// "LeftClick:yes", or "" when nothing does.
std::vector<std::string> Play(const std::vector<Step>& steps) {
  // Two separate sets of checks, so an answer about a program settles nothing asked about a
  // folder, even for an equal path.
  FolderChecks folders(kDeadline), programs(kDeadline);
  TrayWaits waits;
  unsigned long long now = 0;
  std::vector<std::string> acted;
  for (const Step& step : steps) {
    switch (step.op) {
      case Step::AskFolder:
        folders.Ask(step.path, now);
        break;
      case Step::AskProgram:
        programs.Ask(step.path, now);
        break;
      case Step::AnswerFolder:
        folders.Answer(step.path, step.exists);
        break;
      case Step::AnswerProgram:
        programs.Answer(step.path, step.exists);
        break;
      case Step::ClockAt:
        now = step.at;
        // Both sets expire at the same moment, before the waits are looked at, so one At step can
        // settle a wait that needs folders and the browser's program together.
        folders.Expire(now);
        programs.Expire(now);
        break;
      case Step::Wait:
        waits.Add({step.kind, 0, step.path, true, kLeftDown});
        break;
      case Step::Close:
        waits.Drop();
        break;
    }
    // Built afresh after each step. Two of the eight favourites have a path, and kOther is not
    // asked about in most cases: the menu case still expects its wait to act, so neither an empty
    // entry nor a path never asked about may hold a wait up.
    const WaitFacts facts{
        folders, programs, {kFavourite, kOther, "", "", "", "", "", ""}, kBrowser};
    std::string line;
    // One answer can settle several waits, so they are taken until none is left; the order they
    // come out in is the order in the text, as in "Menu,Favourite:yes".
    while (const auto settled = waits.TakeSettled(facts)) {
      if (!line.empty()) line += ",";
      line += Name(settled->kind);
      if (!settled->path.empty()) line += folders.Of(settled->path).exists ? ":yes" : ":no";
    }
    // Added even when empty, so the result has exactly one entry per step and shows a wait that
    // acts too early as well as one that never acts.
    acted.push_back(line);
  }
  return acted;
}

TEST(TrayWaits, EachWaitActsWhenItsAnswersAreIn) {
  // Each acted list needs as many entries as its steps. In the deadline case the check is asked at
  // 0: at 1499 nothing acts, at 1500 the wait acts with "no", so the deadline itself already
  // counts as passed. In the click case the browser's answer is false and the click still acts: it
  // waits for an answer, not for a yes.
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> acted;
  } cases[] = {
      {"a left click on a pending default acts on its answer",
       {Ask(kFavourite), WaitFor(Waiting::LeftClick, kFavourite), Answer(kFavourite, true)},
       {"", "", "LeftClick:yes"}},
      {"a deadline passing lets it act on \"cannot be examined\"",
       {Ask(kFavourite), WaitFor(Waiting::LeftClick, kFavourite), At(kDeadline - 1), At(kDeadline)},
       {"", "", "", "LeftClick:no"}},
      {"an answer after its deadline acts on nothing that went, and counts for the next",
       {Ask(kFavourite), WaitFor(Waiting::Favourite, kFavourite), At(kDeadline),
        Answer(kFavourite, true), WaitFor(Waiting::Favourite, kFavourite)},
       {"", "", "Favourite:no", "", "Favourite:yes"}},
      {"a reload waits for every favourite and the browser's program",
       {Ask(kFavourite), Ask(kOther), AskBrowser(), WaitFor(Waiting::Reload), Answer(kOther, true),
        Answer(kFavourite, false), BrowserAnswer(true)},
       {"", "", "", "", "", "", "Reload"}},
      {"a reload also goes on at the deadline of what does not answer",
       {Ask(kFavourite), AskBrowser(), WaitFor(Waiting::Reload), At(kDeadline)},
       {"", "", "", "Reload"}},
      {"a menu waits for the favourites, not the browser",
       {Ask(kFavourite), AskBrowser(), WaitFor(Waiting::Menu), Answer(kFavourite, true)},
       {"", "", "", "Menu"}},
      {"a click waits for the browser's program alone",
       {Ask(kFavourite), AskBrowser(), WaitFor(Waiting::Click), BrowserAnswer(false)},
       {"", "", "", "Click"}},
      {"a drive waits for its own check, not the favourites'",
       {Ask(kFavourite), Ask(kDrive), WaitFor(Waiting::Drive, kDrive), Answer(kDrive, true)},
       {"", "", "", "Drive:yes"}},
      {"what waits on the same answer acts in the order it came",
       {Ask(kFavourite), WaitFor(Waiting::Menu), WaitFor(Waiting::Favourite, kFavourite),
        Answer(kFavourite, true)},
       {"", "", "", "Menu,Favourite:yes"}},
      {"what waits on an answer already in acts at once",
       {Ask(kOther), Answer(kOther, true), WaitFor(Waiting::Favourite, kOther)},
       {"", "", "Favourite:yes"}},
      {"Close Program during a wait: nothing acts afterwards",
       {Ask(kFavourite), AskBrowser(), WaitFor(Waiting::LeftClick, kFavourite),
        WaitFor(Waiting::Click), CloseProgram(), Answer(kFavourite, true), BrowserAnswer(true),
        At(kDeadline)},
       {"", "", "", "", "", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Play(c.steps), c.acted) << c.name;
}

TEST(TrayWaits, AReloadKeepsEveryPressAndOneMoveBetweenThem) {
  TrayWaits waits;
  // The message that starts the reload comes back as finder, apart from the later ones, so the
  // first move kept below is not merged with it although both are kMove.
  waits.StartReload(kMove);
  EXPECT_TRUE(waits.Reloading());
  for (const unsigned message : {kMove, kMove, kLeftDown, kMove, kMove, kRightDown, kLeftDown}) {
    waits.KeepDuringReload(message);
  }
  const TrayWaits::Reloaded reloaded = waits.FinishReload();
  EXPECT_FALSE(waits.Reloading());
  EXPECT_EQ(reloaded.finder, kMove);
  // Seven messages went in and five remain: each of the two pairs of neighbouring moves became
  // one, while the presses all stay in order.
  EXPECT_EQ(reloaded.later,
            (std::vector<unsigned>{kMove, kLeftDown, kMove, kRightDown, kLeftDown}));

  // A long burst keeps its first kMaxKeptClicks messages.
  waits.StartReload(kLeftDown);
  // Equal presses in a row are not merged as moves are, so the limit alone cuts this burst, by
  // five.
  for (std::size_t i = 0; i < kMaxKeptClicks + 5; ++i) waits.KeepDuringReload(kLeftDown);
  EXPECT_EQ(waits.FinishReload().later.size(), kMaxKeptClicks);
}

TEST(TrayWaits, ClicksWaitingForTheBrowserAreKeptUpToTheLimit) {
  TrayWaits waits;
  for (std::size_t i = 0; i < kMaxKeptClicks; ++i) EXPECT_TRUE(waits.KeepClick(kLeftDown)) << i;
  // A full list refuses the click and says so by its result, whichever button it was.
  EXPECT_FALSE(waits.KeepClick(kRightDown));
  // Kept clicks count as waits of the kind Click, and of no other kind such as Menu.
  EXPECT_TRUE(waits.Any(Waiting::Click));
  EXPECT_FALSE(waits.Any(Waiting::Menu));
}
}  // namespace
