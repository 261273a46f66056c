#include "IconPictures.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "TextRules.h"

int TrayPictureFor(long long n) {
  return n >= 0 && n < kTrayPictures ? kFirstTrayPicture + static_cast<int>(n) : kFirstTrayPicture;
}

std::optional<int> PictureFromNewIconLine(std::string_view line) {
  const std::string text = TrimBlanks(line);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) return std::nullopt;
  const long long n = RoundHalfEven(value);
  if (n < 0 || n >= kTrayPictures) return std::nullopt;
  return kFirstTrayPicture + static_cast<int>(n);
}
