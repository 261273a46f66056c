#include "ReadMeText.h"

namespace {
constexpr char kLeftOut[] =
    "\r\n(The rest of this file is left out: it is longer than a read-me. Open it in a text "
    "editor to read it whole.)";
}  // namespace

std::string ReadMeShown(std::string_view start, unsigned long long fileSize, const CodePage& page) {
  std::string text = DecodeStored(start, page);
  if (fileSize <= start.size()) return text;
  // The cut may have split the last character, which then decodes to
  // another: the text stops at the last line end, or without a line end
  // before that last character.
  const std::size_t lineEnd = text.rfind('\n');
  if (lineEnd != std::string::npos) {
    text.resize(lineEnd + 1);
  } else {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
      text.pop_back();
    if (!text.empty()) text.pop_back();
    text += "\r\n";
  }
  return text + kLeftOut;
}
