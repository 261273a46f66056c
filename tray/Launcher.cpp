/*
 * Decides which program opens folders and which settings files are to go, working only on the
 * facts passed in and the fileExists test. ResolveLauncher deletes nothing: it sets flags in the
 * outcome for its caller. OpenWith joins a chosen prefix and a path into a command.
 */
#include "Launcher.h"

#include "TextRules.h"

namespace {
LauncherOutcome UseFileManager(const std::string& windir, LauncherUseCase useCase) {
  LauncherOutcome outcome;
  outcome.useCase = useCase;
  const std::string explorer = windir + "\\explorer.exe";
  outcome.normal = {explorer, " "};
  outcome.explore = {explorer, " /e, "};
  outcome.modeEntriesShown = true;
  return outcome;
}
}  // namespace

LauncherOutcome ResolveLauncher(const LauncherFacts& facts, const FileTest& fileExists) {
  if (!facts.browserFileExists) {
    LauncherOutcome outcome = UseFileManager(facts.windir, LauncherUseCase::NoBrowserFile);
    outcome.deleteQuotes = facts.quotesExists;
    return outcome;
  }
  const std::string browser = TrimBlanks(facts.browserLine.value_or(""));
  const std::optional<bool> present =
      browser.empty() ? std::optional<bool>(false) : fileExists(browser);
  // Neither delete flag is set on this way out, so the user's choice is still there the next time.
  if (!present) {
    return UseFileManager(facts.windir, LauncherUseCase::BrowserNotAnswered);
  }
  const bool stale = !*present;
  const bool isFileManager = LowerCase(browser) == LowerCase(facts.windir + "\\explorer.exe");
  if (stale || isFileManager) {
    LauncherOutcome outcome = UseFileManager(
        facts.windir, stale ? LauncherUseCase::Stale : LauncherUseCase::NamesFileManager);
    outcome.deleteBrowser = true;
    outcome.deleteQuotes = facts.quotesExists;
    return outcome;
  }
  LauncherOutcome outcome;
  outcome.useCase = LauncherUseCase::Browser;
  outcome.normal = {browser, facts.quotesExists ? " \"" : " "};
  // The browser has one way to open a folder, so both modes share a prefix and the mode entries
  // are hidden.
  outcome.explore = outcome.normal;
  outcome.modeEntriesShown = false;
  return outcome;
}

ProgramCommand OpenWith(const LauncherPrefix& prefix, std::string_view path) {
  return CommandFor(prefix.program, prefix.beforePath + std::string(path));
}
