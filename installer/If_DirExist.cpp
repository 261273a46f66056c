#include "If_DirExist.h"

#include <windows.h>

#include "Handles.h"
#include "TextRules.h"
#include "Wide.h"

bool DirExist(const std::string& path) {
  // One listing sees every entry, whatever its attributes.
  WIN32_FIND_DATAW found;
  const UniqueFind search(FindFirstFileW(LongPath(ListingPattern(path)).c_str(), &found));
  return static_cast<bool>(search);
}
