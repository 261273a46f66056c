#include "TrayDispatch.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {
constexpr unsigned kDeadline = 1500;
constexpr unsigned kMove = 0x0200, kLeftDown = 0x0201, kLeftUp = 0x0202, kRightDown = 0x0204,
                   kRightUp = 0x0205, kContextMenu = 0x007B;
const std::string kLocal = "C:\\Local";
const std::string kShare = "F:\\Share";

// The program folder as the window would read it: two favourites, the first
// the default, no browser chosen.
struct Facts : TrayFacts {
  FolderChecks folders{kDeadline};
  FolderChecks programs{kDeadline};
  unsigned long long now = 0;
  bool amended = false;
  std::string menuKey;
  std::vector<std::string> asked;  // look-ups started since the last step

  const FolderChecks& Folders() const override { return folders; }
  const FolderChecks& Programs() const override { return programs; }
  void CheckFolder(const std::string& path) override {
    if (folders.Ask(path, now)) asked.push_back("ask " + path);
  }
  void CheckProgram(const std::string& path) override { programs.Ask(path, now); }
  LauncherFacts Launcher() const override { return {"C:\\Windows", false, std::nullopt, false}; }
  bool Amended() const override { return amended; }
  TraySettings Settings() const override {
    TraySettings read;
    read.folders.captions = {"Local", "Share", "", "", "", "", "", ""};
    read.folders.paths = {kLocal, kShare, "", "", "", "", "", ""};
    read.folders.explorerMode = "Normal";
    read.folders.leftClickDefault = "1";
    read.menuKey = menuKey;
    read.trayIcon = "1";
    return read;
  }
};

const char* Name(TrayTimer timer) {
  switch (timer) {
    case TrayTimer::Configuration:
      return "Configuration";
    case TrayTimer::ShowMenu:
      return "ShowMenu";
    case TrayTimer::EndMe:
      return "EndMe";
    case TrayTimer::StartRequest:
      return "StartRequest";
    case TrayTimer::SettingsWritten:
      return "SettingsWritten";
    case TrayTimer::Reload:
      return "Reload";
  }
  return "?";
}

std::string Text(const TrayEffect& effect) {
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, effect::ArmTimer>) {
          return std::string("arm ") + Name(e.timer) + " " + std::to_string(e.ms);
        } else if constexpr (std::is_same_v<E, effect::StopTimer>) {
          return std::string("stop ") + Name(e.timer);
        } else if constexpr (std::is_same_v<E, effect::DeleteFile>) {
          return "delete " + e.name;
        } else if constexpr (std::is_same_v<E, effect::StartProgram>) {
          return "start " + e.command.line + (e.minimized ? " (minimized)" : "");
        } else if constexpr (std::is_same_v<E, effect::WriteSetting>) {
          return "write " + e.key + "=" + e.value;
        } else if constexpr (std::is_same_v<E, effect::AddIcon>) {
          return "icon " + std::to_string(e.picture);
        } else if constexpr (std::is_same_v<E, effect::ShowPicture>) {
          return "picture " + std::to_string(e.picture);
        } else if constexpr (std::is_same_v<E, effect::UseMenuKey>) {
          return "key '" + e.value + "'";
        } else if constexpr (std::is_same_v<E, effect::NoteFront>) {
          return "note front";
        } else if constexpr (std::is_same_v<E, effect::GiveFrontBack>) {
          return "front back";
        } else if constexpr (std::is_same_v<E, effect::GiveIconFocusBack>) {
          return "icon focus back";
        } else if constexpr (std::is_same_v<E, effect::TakeFront>) {
          return "take front";
        } else if constexpr (std::is_same_v<E, effect::PopUpMenu>) {
          return std::string("menu ") + (e.atIcon ? "at icon" : "at pointer") +
                 (e.firstSelected ? ", first selected" : "");
        } else if constexpr (std::is_same_v<E, effect::CloseMenu>) {
          return "close menu";
        } else if constexpr (std::is_same_v<E, effect::OpenFolder>) {
          const char* what[] = {"favourite", "drive", "subfolder"};
          return std::string("open ") + what[e.what] + " " + e.path +
                 (e.exists ? "" : " (missing)");
        } else if constexpr (std::is_same_v<E, effect::OpenSystemFolder>) {
          return "system folder " + e.name;
        } else if constexpr (std::is_same_v<E, effect::OpenMyComputer>) {
          return "my computer";
        } else if constexpr (std::is_same_v<E, effect::CarryOutShellVerb>) {
          return "shell verb";
        } else {
          return "end";
        }
      },
      effect);
}

// One step of a script: an event, or the service's answer or clock.
struct Step {
  enum Op { Event, Answer, ClockAt, AmendedNow } op = Event;
  TrayEvent event = event::End{};
  std::string path;
  bool exists = false;
  unsigned long long at = 0;
};

Step E(TrayEvent event) { return {Step::Event, std::move(event)}; }
Step Icon(unsigned message) { return E(event::Icon{message}); }
Step Timer(TrayTimer timer) { return E(event::Timer{timer}); }
Step Closed(unsigned command = 0) { return E(event::MenuClosed{{command, std::nullopt}}); }
// A verb chosen in the shell's context menu on an entry.
Step VerbChosen() {
  MenuChoice choice;
  choice.shellVerb = true;
  return E(event::MenuClosed{choice});
}
Step Answer(const std::string& path, bool exists) {
  return {Step::Answer, event::End{}, path, exists};
}
Step At(unsigned long long at) { return {Step::ClockAt, event::End{}, "", false, at}; }
Step AmendedNow() { return {Step::AmendedNow}; }
const Step kStarted = E(event::Started{false});

// The effects of each step, "; " between them, the look-ups started first.
std::vector<std::string> Play(const std::vector<Step>& steps) {
  Facts facts;
  TrayDispatch dispatch(facts, "C:\\Prog", "C:\\Prog\\Vantrel.exe", [] { return 100.0; });
  std::vector<std::string> lines;
  for (const Step& step : steps) {
    std::vector<TrayEffect> effects;
    const auto give = [&](const TrayEvent& e) {
      for (TrayEffect& effect : dispatch.Handle(e)) effects.push_back(std::move(effect));
    };
    switch (step.op) {
      case Step::Event:
        give(step.event);
        break;
      case Step::Answer:
        facts.folders.Answer(step.path, step.exists);
        give(event::FolderChecked{step.path, step.exists});
        give(event::AnswersGiven{});
        break;
      case Step::ClockAt:
        facts.now = step.at;
        for (const std::string& path : facts.folders.Expire(facts.now)) {
          give(event::FolderChecked{path, false});
        }
        give(event::AnswersGiven{});
        break;
      case Step::AmendedNow:
        facts.amended = true;
        break;
    }
    // The window deletes it.
    for (const TrayEffect& effect : effects) {
      if (Text(effect) == "delete Amended") facts.amended = false;
    }
    std::string line;
    for (const std::string& ask : facts.asked) line += (line.empty() ? "" : "; ") + ask;
    for (const TrayEffect& effect : effects) line += (line.empty() ? "" : "; ") + Text(effect);
    facts.asked.clear();
    lines.push_back(line);
  }
  return lines;
}

const std::string kStartEffects =
    "delete NewIcon; delete Amended; delete KillTimer; icon 102; key ''; arm StartRequest 50";
const std::string kAsks = "ask C:\\Local; ask F:\\Share";
const std::string kArm = "arm ShowMenu 10; take front";

struct Script {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> effects;
};

void Check(const Script scripts[], std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(Play(scripts[i].steps), scripts[i].effects) << scripts[i].name;
  }
}

TEST(TrayDispatch, TheMouseOverTheIcon) {
  const Script scripts[] = {
      {"a right click pops up the menu at the pointer once the favourites answered",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kRightDown),
        Icon(kRightUp), Timer(TrayTimer::ShowMenu), Closed()},
       {kStartEffects, kAsks, "", "", kArm, "", "stop ShowMenu; menu at pointer", ""}},
      {"a right click before the favourites answered waits for them, at most their deadline",
       {kStarted, Icon(kRightDown), Answer(kLocal, true), At(kDeadline),
        Timer(TrayTimer::ShowMenu)},
       {kStartEffects, kAsks, "", kArm, "stop ShowMenu; menu at pointer"}},
      {"a left click while its check waits opens on the answer, once",
       {kStarted, Icon(kMove), Icon(kLeftDown), Icon(kLeftUp), Icon(kLeftDown),
        Answer(kShare, true), Answer(kLocal, true)},
       {kStartEffects, kAsks, "", "", "", "", "open favourite C:\\Local"}},
      {"a left click's check answered after its deadline: the click acts on \"cannot be "
       "examined\", the late answer acts on nothing",
       {kStarted, Icon(kMove), Answer(kLocal, true), Icon(kLeftDown), At(kDeadline),
        Answer(kLocal, true)},
       {kStartEffects, kAsks, "", "ask C:\\Local", "open favourite C:\\Local (missing)", ""}},
      {"a left click on a default shown disabled pops up the menu",
       {kStarted, Icon(kMove), Icon(kLeftDown), At(kDeadline)},
       {kStartEffects, kAsks, "", kArm}},
      {"a left click on an answered default checks it afresh and opens on that answer",
       {kStarted, Icon(kMove), Answer(kLocal, true), Icon(kLeftDown), Answer(kLocal, true)},
       {kStartEffects, kAsks, "", "ask C:\\Local", "open favourite C:\\Local"}},
      {"a click during a reload acts once the reloaded menu's checks answered",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), AmendedNow(),
        Icon(kMove), Icon(kRightDown), Timer(TrayTimer::Reload), Answer(kLocal, true),
        Answer(kShare, true), Timer(TrayTimer::ShowMenu)},
       {kStartEffects, kAsks, "", "", "", "arm Reload 1000", "",
        kAsks + "; stop Reload; key ''; delete Amended", "", kArm,
        "stop ShowMenu; menu at pointer"}},
      {"the icon's keys: the Applications key at the icon, Esc gives the notification area "
       "the focus back; the context menu after a right button does nothing more",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kContextMenu),
        Timer(TrayTimer::ShowMenu), Closed(), Icon(kRightDown), Icon(kRightUp), Icon(kContextMenu)},
       {kStartEffects, kAsks, "", "", kArm, "stop ShowMenu; menu at icon, first selected",
        "icon focus back", kArm, "", ""}},
      {"the icon's messages while the menu is open do nothing",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kRightDown),
        Timer(TrayTimer::ShowMenu), Icon(kRightDown), Icon(kLeftDown), Closed()},
       {kStartEffects, kAsks, "", "", kArm, "stop ShowMenu; menu at pointer", "", "", ""}},
  };
  Check(scripts, std::size(scripts));
}

TEST(TrayDispatch, TheMenuKeyAndTheMenuRequest) {
  const Script scripts[] = {
      {"the menu key pops up the menu at the icon and a dismissal gives the front back",
       {kStarted, E(event::MenuKey{}), Answer(kLocal, true), Answer(kShare, true),
        Timer(TrayTimer::ShowMenu), Closed()},
       {kStartEffects, kAsks + "; note front", "", kArm,
        "stop ShowMenu; menu at icon, first selected", "front back"}},
      {"the menu key asks for no reload, whatever \"Amended\" says",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), AmendedNow(),
        E(event::MenuKey{}), Timer(TrayTimer::ShowMenu)},
       {kStartEffects, kAsks, "", "", "", "note front; " + kArm,
        "stop ShowMenu; menu at icon, first selected"}},
      {"\"/Menu\" before the start is done pops up the menu once it is, at the pointer",
       {E(event::MenuRequest{}), kStarted, Answer(kLocal, true), Answer(kShare, true),
        Timer(TrayTimer::ShowMenu), Closed(kCmdAbout)},
       {"", kAsks + "; " + kStartEffects + "; note front", "", kArm,
        "stop ShowMenu; menu at pointer", "start C:\\Prog\\Caddel.exe /About"}},
      {"one menu at a time: a key while one is armed or open adds none",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), E(event::MenuKey{}),
        E(event::MenuRequest{}), Timer(TrayTimer::ShowMenu), E(event::MenuKey{}), Closed()},
       {kStartEffects, kAsks, "", "", "note front; " + kArm, "note front",
        "stop ShowMenu; menu at icon, first selected", "", "front back"}},
  };
  Check(scripts, std::size(scripts));
}

TEST(TrayDispatch, CloseProgramAndTheEnd) {
  const Script scripts[] = {
      {"Close Program during a pending check: the check's answer opens nothing",
       {kStarted, Icon(kMove), Icon(kLeftDown), E(event::CloseProgram{}), Answer(kLocal, true),
        Timer(TrayTimer::EndMe), Answer(kShare, true)},
       {kStartEffects, kAsks, "",
        "start C:\\Prog\\Caddel.exe EndItc:\\prog\\vantrel (minimized); arm EndMe 10", "",
        "stop EndMe; end", ""}},
      {"Close Program during an open menu closes it, and the program ends after it",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kRightDown),
        Timer(TrayTimer::ShowMenu), E(event::CloseProgram{}), Closed(), Timer(TrayTimer::EndMe)},
       {kStartEffects, kAsks, "", "", kArm, "stop ShowMenu; menu at pointer", "close menu",
        "start C:\\Prog\\Caddel.exe EndItc:\\prog\\vantrel (minimized); arm EndMe 10",
        "stop EndMe; end"}},
      {"the session's end during an open menu ends the program once the menu has closed",
       {kStarted, E(event::MenuKey{}), At(kDeadline), Timer(TrayTimer::ShowMenu), E(event::End{}),
        Closed(kCmdAbout), Icon(kRightDown)},
       {kStartEffects, kAsks + "; note front", kArm, "stop ShowMenu; menu at icon, first selected",
        "close menu", "end", ""}},
      {"a first start asks for the settings and goes on a second later",
       {E(event::Started{true}), Timer(TrayTimer::SettingsWritten)},
       {"start C:\\Prog\\Caddel.exe Startc:\\prog\\vantrel (minimized); "
        "start C:\\Prog\\Caddel.exe /MakeIni; arm SettingsWritten 1000",
        "stop SettingsWritten; delete NewIcon; delete Amended; delete KillTimer; icon 102; "
        "key ''"}},
  };
  Check(scripts, std::size(scripts));
}

// What has the icon's messages dropped: a menu dismissed, a message box after
// a choice (the window's own loop runs meanwhile) must leave the next pointer
// move to find "Amended".
TEST(TrayDispatch, TheNextPointerMoveAfterAMenuOrAMessageIsHandled) {
  const Script scripts[] = {
      {"after a dismissed menu",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kRightDown),
        Icon(kRightUp), Timer(TrayTimer::ShowMenu), Closed(), AmendedNow(), Icon(kMove)},
       {kStartEffects, kAsks, "", "", kArm, "", "stop ShowMenu; menu at pointer", "", "",
        "arm Reload 1000"}},
      {"after a menu choice whose folder is missing, said in a message",
       {kStarted, Icon(kMove), Answer(kLocal, true), Answer(kShare, true), Icon(kRightDown),
        Timer(TrayTimer::ShowMenu), Closed(kCmdFolder + 1), Answer(kShare, false), AmendedNow(),
        Icon(kMove)},
       {kStartEffects, kAsks, "", "", kArm, "stop ShowMenu; menu at pointer", "ask F:\\Share",
        "open favourite F:\\Share (missing)", "", "arm Reload 1000"}},
      {"after a menu the key popped up and a menu key message at the reload",
       {kStarted, E(event::MenuKey{}), At(kDeadline), Timer(TrayTimer::ShowMenu), Closed(),
        AmendedNow(), Icon(kMove), Timer(TrayTimer::Reload), At(2 * kDeadline), AmendedNow(),
        Icon(kMove)},
       {kStartEffects, kAsks + "; note front", kArm, "stop ShowMenu; menu at icon, first selected",
        "front back", "", "arm Reload 1000", "stop Reload; key ''; delete Amended", "", "",
        "arm Reload 1000"}},
  };
  Check(scripts, std::size(scripts));
}
// The shell's verb is carried out once both menus have closed, as the shell
// has it: not by the program's mode or browser, not after Close Program.
TEST(TrayDispatch, AVerbOfTheShellsContextMenu) {
  const Step menuOpen[] = {kStarted,
                           Icon(kMove),
                           Answer(kLocal, true),
                           Answer(kShare, true),
                           Icon(kRightDown),
                           Timer(TrayTimer::ShowMenu)};
  const auto after = [&](std::vector<Step> steps) {
    steps.insert(steps.begin(), std::begin(menuOpen), std::end(menuOpen));
    return steps;
  };
  const std::vector<std::string> opened = {
      kStartEffects, kAsks, "", "", kArm, "stop ShowMenu; menu at pointer"};
  const auto expect = [&](std::vector<std::string> lines) {
    lines.insert(lines.begin(), opened.begin(), opened.end());
    return lines;
  };
  const Script scripts[] = {
      {"a verb chosen: carried out, nothing of the menu's own", after({VerbChosen()}),
       expect({"shell verb"})},
      {"in Explore mode: the same verb, no mode",
       after({Closed(kCmdExplore), Icon(kRightDown), Timer(TrayTimer::ShowMenu), VerbChosen()}),
       expect(
           {"write ExplorerMode=Explore", kArm, "stop ShowMenu; menu at pointer", "shell verb"})},
      {"from the menu key: the verb's window takes the front, none is given back",
       {kStarted, E(event::MenuKey{}), Answer(kLocal, true), Answer(kShare, true),
        Timer(TrayTimer::ShowMenu), VerbChosen()},
       {kStartEffects, kAsks + "; note front", "", kArm,
        "stop ShowMenu; menu at icon, first selected", "shell verb"}},
      {"Close Program while the context menu is up: the program ends, the verb is dropped",
       after({E(event::CloseProgram{}), VerbChosen(), Timer(TrayTimer::EndMe)}),
       expect({"close menu",
               "start C:\\Prog\\Caddel.exe EndItc:\\prog\\vantrel (minimized); arm EndMe 10",
               "stop EndMe; end"})},
  };
  Check(scripts, std::size(scripts));
}
}  // namespace
