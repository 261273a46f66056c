/*
 * Holds the decisions of the configuration windows as plain functions that touch neither window
 * nor file. Stored values come in through DefaultRowAtLoading and NameForBox, and edited rows go
 * out through DoneSteps, which only lists the work for its caller to carry out in order. The rest
 * supplies help topics, the wording of questions and the test for removal.
 */
#include "ConfigRules.h"

#include "FileNames.h"
#include "TextRules.h"

DefaultAtLoading DefaultRowAtLoading(std::string_view stored) {
  const std::optional<int> index = StoredFavouriteIndex(stored);
  // A stored value that yields no index selects the first row and asks for a rewrite, so the
  // stored default agrees with the row shown.
  return index ? DefaultAtLoading{*index, false} : DefaultAtLoading{0, true};
}

// Trimming comes before the cut, so blanks removed do not use up the limit.
std::string NameForBox(std::string_view stored) { return TrimBlanks(stored).substr(0, kNameLimit); }

// The table must keep the order of HelpPlace from Background on, one topic for each place. It is
// static, so the returned pointer stays valid after the call.
const HelpTopic* HelpFor(HelpPlace place) {
  // The registered sign.
  static constexpr HelpTopic kTopics[] = {
      {u8" Vantrel by Kelm\u00AE ",
       "Vantrel uses this external program to handle larger routines to conserve system memory."},
      {" Create a friendly name ",
       "DO FIRST... Create an easy-to-remember friendly name. Next, select the folder path to "
       "which the name will be associated."},
      {" Select a default folder ",
       "Select a default folder to open whenever the tray icon is LEFT clicked."},
      {" Set path to the friendly name ",
       "Click this button to complete setting the path to the friendly name. To remove paths. "
       "click the button below labeled Show Path."},
      {" Select the folder ",
       "Find the path to the folder to be associated with the friendly name. Double click the "
       "folder DO NOT JUST HIGHLIGHT IT, then click the Set Path button to complete the "
       "selection. To remove paths, click the Show Path button below."},
      {" Change the tray icon ",
       "Click to change the tray icon for easy identification when using multiple instances of "
       "Vantrel."},
      {" Change browser ",
       "Vantrel by Kelm uses Explorer.exe as the default browser. Click this button to allow an "
       "alternative browser to be used."},
      {" Refresh ",
       "If a folder happens to be unavailable when selected (for example... a removable disk), "
       "its menu name will become disabled. To re-enable it, select REFRESH when the folder is "
       "available."},
      {" Show path ",
       "Click this button to SEE or REMOVE the path associated with the friendly name. "},
      {" Done ", "Click DONE to finish the configuration and update the Vantrel.ini file."},
  };
  if (place == HelpPlace::Unlisted) return nullptr;
  // Background gives 0 and Done gives 9, the last topic; Unlisted would give -1, hence the return
  // above.
  return &kTopics[static_cast<int>(place) - static_cast<int>(HelpPlace::Background)];
}

std::string SetPathQuestion(std::string_view name, std::string_view folder) {
  return "FRIENDLY NAME = " + std::string(name) + "\r\n\r\nPATH = " + std::string(folder);
}

std::string RemovePathQuestion(std::string_view path) {
  return "Remove path " + std::string(path) + " ?";
}

bool RowCanBeRemoved(std::string_view path, bool isDefault) { return !path.empty() && !isDefault; }

std::vector<DoneStep> DoneSteps(bool changed, const RowTexts& names, const RowTexts& paths) {
  std::vector<DoneStep> steps;
  if (changed) {
    steps.push_back({DoneStep::Signal, files::kAmended, "", ""});
    // Every row is listed, empty paths too, so a removed folder's old stored value is overwritten.
    // With eight rows a change makes 18 steps: one signal, 16 settings and the closing signal.
    for (int i = 0; i < settings::kFavourites; ++i) {
      const std::string key = settings::FavouriteKey(i);
      steps.push_back({DoneStep::Setting, settings::kCaption, key, names[i]});
      steps.push_back({DoneStep::Setting, settings::kPath, key, paths[i]});
    }
  }
  steps.push_back({DoneStep::Signal, files::kKillTimer, "", ""});
  return steps;
}
