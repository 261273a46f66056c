// The launcher outcome from "Browser.txt": any windir, any file content, any
// answer of the file test, with or without "Quotes".
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Launcher.h"
#include "Require.h"
#include "TextRules.h"

namespace {

// Builds launcher facts and a scripted file test from the input, asks for the outcome and checks
// it by its use case. A browser goes to CheckBrowser, a browser without an answer is checked in
// place, and the rest must open the file manager and go to CheckFileManager. Further rules then
// run the other way, from the facts to the use case, and finally both prefixes are tried with a
// folder path. The file test notes the paths it said yes to, which the checks use as proof that a
// file was tested.
bool SameAsciiNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

void CheckFileManager(const LauncherOutcome& outcome, const LauncherFacts& facts) {
  const std::string explorer = facts.windir + "\\explorer.exe";
  Require(outcome.normal.Text() == explorer + " " && outcome.explore.Text() == explorer + " /e, ",
          "the file manager opens with its two prefixes");
  Require(outcome.normal.program == explorer && outcome.explore.program == explorer,
          "the file manager's program is the one in windir");
  Require(outcome.modeEntriesShown, "the file manager shows the mode entries");
  Require(outcome.deleteQuotes == facts.quotesExists, "falling back removes \"Quotes\"");
  // Use case 1 is tied to a missing browser file by the entry point, so removal is asked for
  // exactly when there is a file to remove.
  Require(outcome.deleteBrowser == (outcome.useCase != LauncherUseCase::NoBrowserFile),
          "a stale or file-manager browser file is removed, a missing one is not");
}

void CheckBrowser(const LauncherOutcome& outcome, const LauncherFacts& facts,
                  const std::vector<std::string>& passed) {
  // A missing line counts as an empty one and fails the next check, so a browser outcome needs a
  // line that was read and is not blank.
  const std::string browser = TrimBlanks(facts.browserLine.value_or(""));
  Require(!browser.empty() && outcome.normal.program == browser,
          "the browser is the trimmed first line");
  // The scripted answer is the same for any path, so it cannot show which path was asked about;
  // the recorded list can.
  bool tested = false;
  for (const std::string& path : passed) tested |= path == browser;
  Require(tested, "a browser is used only when its file test passed");
  // Compared without regard to case, as Windows file names are: with windir "C:\W", the line
  // "c:\w\Explorer.EXE" names the file manager too.
  Require(!SameAsciiNoCase(browser, facts.windir + "\\explorer.exe"),
          "the file manager is never taken for a browser");
  // With "Quotes" present and the folder c:\a, the command line ends in a blank, one quote and
  // c:\a, since CheckOpen wants the path to be the very end.
  Require(outcome.normal.beforePath == (facts.quotesExists ? " \"" : " ") &&
              outcome.explore.Text() == outcome.normal.Text(),
          "a browser opens both modes with a blank and the optional quote");
  Require(!outcome.modeEntriesShown && !outcome.deleteBrowser && !outcome.deleteQuotes,
          "a browser hides the mode entries and removes nothing");
}

void CheckOpen(const LauncherPrefix& prefix, const std::string& path) {
  const ProgramCommand command = OpenWith(prefix, path);
  const std::string rest = prefix.beforePath + path;
  Require(command.application == prefix.program, "the program is started by its full path");
  // Only the end of the line is fixed; how the program is written in front of it is left open. The
  // size test comes first because a wrapped subtraction would make compare throw.
  Require(command.line.size() >= rest.size() &&
              command.line.compare(command.line.size() - rest.size(), rest.size(), rest) == 0,
          "the folder path follows the prefix at once, nothing after it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider choices(data, size);
  LauncherFacts facts;
  facts.windir = choices.ConsumeRandomLengthString(40);
  // The facts are drawn independently, so combinations that contradict each other occur too, such
  // as a missing browser file together with a line read from it.
  facts.browserFileExists = choices.ConsumeBool();
  facts.quotesExists = choices.ConsumeBool();
  const bool readable = choices.ConsumeBool();
  // The file test's answer: there, not there, or none in time.
  const int answerKind = choices.ConsumeIntegralInRange(0, 2);
  // No answer is kept apart from "not there": false makes the browser file stale, while nullopt
  // with a named browser keeps the file and opens the file manager meanwhile.
  const std::optional<bool> fileAnswer =
      answerKind == 2 ? std::nullopt : std::optional<bool>(answerKind == 1);
  // Has to be drawn before the file content, which takes all the bytes that remain.
  const std::string path = choices.ConsumeRandomLengthString(40);
  // "Browser.txt" as the tray program reads it: its first line, none when empty.
  const std::string file = choices.ConsumeRemainingBytesAsString();
  const std::string_view first = FirstLine(file);
  Require(
      first.find_first_of("\r\n") == std::string_view::npos &&
          file.compare(0, first.size(), first) == 0 &&
          (first.size() == file.size() || file[first.size()] == '\r' || file[first.size()] == '\n'),
      "the first line is the text before the first line end");
  // An unreadable or empty file leaves the line unset, while a file that begins with a line end
  // gives a line that is set but empty. Checks that use value_or treat both alike.
  if (readable && !file.empty()) facts.browserLine = std::string(first);

  std::vector<std::string> passed;  // the paths the file test said yes to
  const FileTest fileExists = [&](const std::string& file) {
    // An optional without a value never equals true, so a missing answer is not recorded as a yes.
    if (fileAnswer == true) passed.push_back(file);
    return fileAnswer;
  };
  const LauncherOutcome outcome = ResolveLauncher(facts, fileExists);

  Require(outcome.useCase >= LauncherUseCase::NoBrowserFile &&
              outcome.useCase <= LauncherUseCase::BrowserNotAnswered,
          "exactly one use case");
  Require((outcome.useCase == LauncherUseCase::NoBrowserFile) == !facts.browserFileExists,
          "use case 1 is exactly a missing browser file");
  if (outcome.useCase == LauncherUseCase::Browser) {
    CheckBrowser(outcome, facts, passed);
  } else if (outcome.useCase == LauncherUseCase::BrowserNotAnswered) {
    Require(facts.browserFileExists && !fileAnswer && !TrimBlanks(*facts.browserLine).empty(),
            "only a named browser whose test gave no answer is waited for");
    Require(!outcome.deleteBrowser && !outcome.deleteQuotes, "a browser not answering is kept");
    Require(outcome.normal.program == facts.windir + "\\explorer.exe" && outcome.modeEntriesShown,
            "the file manager opens meanwhile");
  } else {
    CheckFileManager(outcome, facts);
  }
  if (outcome.useCase == LauncherUseCase::NamesFileManager) {
    Require(!passed.empty(), "the file manager is named only by an existing file");
  }
  const std::string line = TrimBlanks(facts.browserLine.value_or(""));
  // The use case is forced only when the browser file exists, the test said yes and the line is
  // not blank; other combinations are judged elsewhere.
  if (facts.browserFileExists && fileAnswer == true && !line.empty()) {
    const bool namesFileManager = SameAsciiNoCase(line, facts.windir + "\\explorer.exe");
    if (namesFileManager)
      Require(outcome.useCase == LauncherUseCase::NamesFileManager,
              "naming the file manager is use case 3");
  }
  // A missing answer does not equal false, so a named browser that gave none stays out of this
  // rule. A blank line is stale whatever the answer would be.
  if (facts.browserFileExists && (fileAnswer == false || line.empty())) {
    Require(outcome.useCase == LauncherUseCase::Stale,
            "a browser file naming no existing file is stale");
  }
  // Tried in all use cases, so the rule for joining prefix and path holds for the file manager and
  // for a browser alike, with an empty path as well.
  CheckOpen(outcome.normal, path);
  CheckOpen(outcome.explore, path);
  return 0;
}
