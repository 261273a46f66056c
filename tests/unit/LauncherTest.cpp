/*
 * Checks which program is chosen to open a path and how its command line is built. ResolveLauncher
 * gets facts gathered beforehand and a function that tells whether a path exists, so the tests
 * need no disk: the one here looks into a fixed set. Its outcome holds two prefixes, a flag for
 * the mode entries and the files to delete. OpenWith then joins such a prefix with the path to
 * open.
 */
#include "Launcher.h"

#include <gtest/gtest.h>

#include <set>

#include "TextRules.h"

namespace {
// The files of the fixture, in lower case: file names ignore case.
const std::set<std::string> kFiles = {"c:\\tools\\browse\\browse.exe",
                                      "c:\\program files\\web browser\\web.exe",
                                      "c:\\windows\\explorer.exe"};

// A share that does not answer: its checks never come in time.
std::optional<bool> Exists(const std::string& path) {
  // With start position 0, rfind can match at the beginning alone, so this is a prefix test. The
  // empty optional means "not known" and must stay apart from false: false makes the browser file
  // stale and has it deleted, while no answer keeps it.
  if (LowerCase(path).rfind("\\\\stalled\\", 0) == 0) return std::nullopt;
  // The set is in lower case, so the path is folded before the lookup. "C:\Tools" isn't in the
  // set, though a file lies below it, so a folder counts as not found.
  return kFiles.count(LowerCase(path)) > 0;
}

// One set of facts and the outcome expected from it. browserFile true with no value in line stands
// for a file that exists but couldn't be read. normal and explore include the last blank or quote,
// so a lost trailing blank fails the row.
struct LauncherCase {
  const char* what;
  bool browserFile;
  std::optional<std::string> line;
  bool quotes;
  LauncherUseCase useCase;
  const char* normal;
  const char* explore;
  bool modesShown;
  bool deleteBrowser;
  bool deleteQuotes;
};

// Falling back to the file manager gives two different prefixes and shows the mode entries; a
// usable browser gives the same prefix twice and hides them. The browser file is deleted when its
// line is stale or names the file manager itself, and an existing quotes file goes when there is
// no usable browser. A share that didn't answer also falls back but deletes nothing, so the
// setting survives.
TEST(ResolveLauncher, FourOutcomesAndTheFilesTheyRemove) {
  const LauncherCase cases[] = {
      {"no browser file", false, std::nullopt, false, LauncherUseCase::NoBrowserFile,
       "C:\\Windows\\explorer.exe ", "C:\\Windows\\explorer.exe /e, ", true, false, false},
      {"quotes without a browser", false, std::nullopt, true, LauncherUseCase::NoBrowserFile,
       "C:\\Windows\\explorer.exe ", "C:\\Windows\\explorer.exe /e, ", true, false, true},
      {"browser gone", true, "C:\\Gone\\gone.exe", true, LauncherUseCase::Stale,
       "C:\\Windows\\explorer.exe ", "C:\\Windows\\explorer.exe /e, ", true, true, true},
      {"browser names a folder or nothing", true, "C:\\Tools", false, LauncherUseCase::Stale,
       "C:\\Windows\\explorer.exe ", "C:\\Windows\\explorer.exe /e, ", true, true, false},
      {"empty first line", true, "   ", true, LauncherUseCase::Stale, "C:\\Windows\\explorer.exe ",
       "C:\\Windows\\explorer.exe /e, ", true, true, true},
      {"unreadable browser file", true, std::nullopt, false, LauncherUseCase::Stale,
       "C:\\Windows\\explorer.exe ", "C:\\Windows\\explorer.exe /e, ", true, true, false},
      {"the file manager in other case", true, "C:\\WINDOWS\\EXPLORER.EXE", true,
       LauncherUseCase::NamesFileManager, "C:\\Windows\\explorer.exe ",
       "C:\\Windows\\explorer.exe /e, ", true, true, true},
      {"a browser with blanks around and quotes", true, "  C:\\Tools\\Browse\\browse.exe  ", true,
       LauncherUseCase::Browser, "C:\\Tools\\Browse\\browse.exe \"",
       "C:\\Tools\\Browse\\browse.exe \"", false, false, false},
      {"a browser without quotes", true, "C:\\Tools\\Browse\\browse.exe", false,
       LauncherUseCase::Browser, "C:\\Tools\\Browse\\browse.exe ", "C:\\Tools\\Browse\\browse.exe ",
       false, false, false},
      {"a browser path with blanks", true, "C:\\Program Files\\Web Browser\\web.exe", false,
       LauncherUseCase::Browser, "C:\\Program Files\\Web Browser\\web.exe ",
       "C:\\Program Files\\Web Browser\\web.exe ", false, false, false},
      {"a browser on a share that does not answer is kept", true, "\\\\Stalled\\Tools\\b.exe", true,
       LauncherUseCase::BrowserNotAnswered, "C:\\Windows\\explorer.exe ",
       "C:\\Windows\\explorer.exe /e, ", true, false, false},
  };
  for (const LauncherCase& c : cases) {
    // Built anew for each row, so no fact carries over from the row before.
    LauncherFacts facts;
    facts.windir = "C:\\Windows";
    facts.browserFileExists = c.browserFile;
    facts.browserLine = c.line;
    facts.quotesExists = c.quotes;
    const LauncherOutcome outcome = ResolveLauncher(facts, Exists);
    EXPECT_EQ(outcome.useCase, c.useCase) << c.what;
    EXPECT_EQ(outcome.normal.Text(), c.normal) << c.what;
    EXPECT_EQ(outcome.explore.Text(), c.explore) << c.what;
    EXPECT_EQ(outcome.modeEntriesShown, c.modesShown) << c.what;
    EXPECT_EQ(outcome.deleteBrowser, c.deleteBrowser) << c.what;
    EXPECT_EQ(outcome.deleteQuotes, c.deleteQuotes) << c.what;
  }
}

struct OpenCase {
  LauncherPrefix prefix;
  const char* path;
  const char* application;
  const char* line;
};

// The opened path goes at the end as it is, even with a blank in it. The quote in the third row
// comes from the prefix and stays unclosed. A program path with a blank gets quotes in line, since
// a blank outside quotes can end the program name, while application keeps the bare path.
TEST(OpenWith, AppendsThePathAndQuotesOnlyAProgramPathWithBlanks) {
  const OpenCase cases[] = {
      {{"C:\\Windows\\explorer.exe", " "},
       "C:\\MY FOLDER",
       "C:\\Windows\\explorer.exe",
       "C:\\Windows\\explorer.exe C:\\MY FOLDER"},
      {{"C:\\Windows\\explorer.exe", " /e, "},
       "C:\\MY FOLDER",
       "C:\\Windows\\explorer.exe",
       "C:\\Windows\\explorer.exe /e, C:\\MY FOLDER"},
      {{"C:\\Tools\\Browse\\browse.exe", " \""},
       "C:\\MY FOLDER",
       "C:\\Tools\\Browse\\browse.exe",
       "C:\\Tools\\Browse\\browse.exe \"C:\\MY FOLDER"},
      {{"C:\\Program Files\\Web\\web.exe", " "},
       "D:\\",
       "C:\\Program Files\\Web\\web.exe",
       "\"C:\\Program Files\\Web\\web.exe\" D:\\"},
  };
  for (const OpenCase& c : cases) {
    const ProgramCommand command = OpenWith(c.prefix, c.path);
    EXPECT_EQ(command.application, c.application);
    EXPECT_EQ(command.line, c.line);
  }
}
}  // namespace
