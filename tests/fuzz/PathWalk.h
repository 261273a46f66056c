#pragma once

#include <string_view>

// The fuzz targets' own reading of a path below a folder, part by part as
// the system resolves it: a part of dots and blanks only with two dots or
// more goes up (the system drops a part's trailing dots and blanks, so
// "..." and ".. " are ".."). True when no part goes up, and the path names
// no drive and starts at no root: then it cannot leave its folder.
inline bool NoPartGoesUp(std::string_view path) {
  const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  if (path.find(':') != std::string_view::npos) return false;
  if (!path.empty() && isSeparator(path.front())) return false;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= path.size(); ++at) {
    if (at < path.size() && !isSeparator(path[at])) continue;
    const std::string_view part = path.substr(start, at - start);
    start = at + 1;
    if (part.find_first_not_of(". ") == std::string_view::npos &&
        part.find('.') != part.rfind('.')) {
      return false;
    }
  }
  return true;
}
