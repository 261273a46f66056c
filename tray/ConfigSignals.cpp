/*
 * Treats each signal file as a message to be taken once: without the file there is nothing to do,
 * otherwise it is deleted before returning.
 */
#include "ConfigSignals.h"

#include "FileChecks.h"
#include "IconPictures.h"
#include "SignalFiles.h"

std::optional<int> TakeNewIcon(const std::string& file) {
  if (!FileExists(file)) return std::nullopt;
  std::optional<int> picture;
  if (const auto line = ReadSignalLine(file)) picture = PictureFromNewIconLine(*line);
  DeleteSignal(file);
  return picture;
}

bool TakeKillTimer(const std::string& file) {
  if (!FileExists(file)) return false;
  DeleteSignal(file);
  return true;
}
