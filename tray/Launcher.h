#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ProgramCommand.h"

// Which program opens folders: the file manager in the Windows folder, or the
// browser the user chose in "Browser.txt".

// A command prefix: the program, then the text that stands between its path
// and the folder path (" ", " /e, ", or " " and a lone double quote).
struct LauncherPrefix {
  std::string program;
  std::string beforePath;

  // The whole text the folder path is appended to.
  std::string Text() const { return program + beforePath; }
};

// Which of the five cases "Browser.txt" is in.
enum class LauncherUseCase {
  NoBrowserFile,
  Stale,
  NamesFileManager,
  Browser,
  // Its program's check has not answered: kept, the file manager opens meanwhile.
  BrowserNotAnswered,
};

// What ResolveLauncher found, and what it must delete.
struct LauncherOutcome {
  LauncherUseCase useCase = LauncherUseCase::NoBrowserFile;
  LauncherPrefix normal;
  LauncherPrefix explore;
  bool modeEntriesShown = true;
  bool deleteBrowser = false;
  bool deleteQuotes = false;
};

struct LauncherFacts {
  std::string windir;
  bool browserFileExists = false;
  // The first line of "Browser.txt"; nothing when it could not be read.
  std::optional<std::string> browserLine;
  bool quotesExists = false;
};

// Whether a program file is there; nothing while its check has not answered
// (not yet, or not in time: it may lie on a share that does not answer).
using FileTest = std::function<std::optional<bool>(const std::string&)>;

// A browser line that is empty after trimming, or that could not be read,
// is stale like one naming a missing program: otherwise no folder could be
// opened at all. One whose program does not answer is not stale: a share that
// is away for a while must not cost the user the choice.
LauncherOutcome ResolveLauncher(const LauncherFacts& facts, const FileTest& fileExists);

// A folder opened by a prefix: the path follows at once, nothing after it.
ProgramCommand OpenWith(const LauncherPrefix& prefix, std::string_view path);
