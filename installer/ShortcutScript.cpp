#include "ShortcutScript.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "TextLines.h"
#include "TextRules.h"

namespace {
constexpr std::string_view kStartMenuTag = "<StartMenu>";
constexpr std::string_view kDesktopTag = "<Desktop>";
constexpr std::string_view kFolderTag = "<StartMenuFolder";
constexpr std::string_view kCheckTag = "#457";

// Places on a check line, counted from 0: the character that repeats the
// first target's fourth one, then the file size in five digits.
constexpr std::size_t kCheckCharacterAt = 9;
constexpr std::size_t kSizeAt = 10;
constexpr std::size_t kSizeDigits = 5;
constexpr std::size_t kTargetCharacterAt = 3;

// One character of a text, or the empty text beyond its end.
std::string_view CharacterAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text.substr(index, 1) : std::string_view();
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// ".." and, as the system drops trailing dots and blanks of a part, also
// "..." or ".. ": any part of dots and blanks only with two dots or more.
bool ClimbsUp(std::string_view part) {
  return part.find_first_not_of(". ") == std::string_view::npos &&
         std::count(part.begin(), part.end(), '.') >= 2;
}

// A text of the file as UTF-8, from the file's own form.
using TextDecoder = std::function<std::string(std::string_view)>;

ShortcutEntry EntryAround(std::string_view line, std::size_t tagAt, std::size_t tagLength,
                          const TextDecoder& decode) {
  return {decode(line.substr(0, tagAt)), decode(line.substr(tagAt + tagLength)), false};
}
}  // namespace

bool LinkNameStaysInFolder(std::string_view linkName) {
  if (linkName.find(':') != std::string_view::npos) return false;
  if (!linkName.empty() && IsSeparator(linkName.front())) return false;
  std::size_t partStart = 0;
  for (std::size_t at = 0; at <= linkName.size(); ++at) {
    if (at < linkName.size() && !IsSeparator(linkName[at])) continue;
    if (ClimbsUp(linkName.substr(partStart, at - partStart))) return false;
    partStart = at + 1;
  }
  return true;
}

namespace {
// The script from its stored bytes; the check lines give the size of the
// whole file. The check line counts the stored bytes; names are judged as the
// text they decode to, as a second byte of a double-byte character may equal
// a backslash.
std::optional<ShortcutScript> ReadScript(std::string_view bytes, std::size_t fileSize,
                                         const TextDecoder& decode) {
  ShortcutScript script;
  bool sizeMatched = false;
  bool namesStay = true;  // on every entry line, also a desktop line a later one replaces
  std::optional<std::string_view> lastCheckLine;
  std::string_view firstTarget;
  for (const std::string_view line : SplitLines(bytes)) {
    if (const auto at = line.find(kStartMenuTag); at != std::string_view::npos) {
      if (script.startMenu.size() == kMaxStartMenuEntries) return std::nullopt;
      if (script.startMenu.empty()) firstTarget = line.substr(0, at);
      script.startMenu.push_back(EntryAround(line, at, kStartMenuTag.size(), decode));
      namesStay = namesStay && LinkNameStaysInFolder(script.startMenu.back().linkName);
    }
    if (const auto at = line.find(kDesktopTag); at != std::string_view::npos) {
      script.desktop = EntryAround(line, at, kDesktopTag.size(), decode);
      namesStay = namesStay && LinkNameStaysInFolder(script.desktop.linkName);
    }
    if (const auto at = line.find(kFolderTag); at != std::string_view::npos) {
      script.defaultFolderName = decode(line.substr(0, at));
    }
    if (line.find(kCheckTag) != std::string_view::npos) {
      const std::string_view size =
          kSizeAt < line.size() ? line.substr(kSizeAt, kSizeDigits) : std::string_view();
      if (ReadAsNumber(size) == static_cast<double>(fileSize)) sizeMatched = true;
      lastCheckLine = line;
    }
  }
  // Without an entry there is nothing to install, whatever the check lines say.
  if (!sizeMatched || !lastCheckLine || !namesStay || script.startMenu.empty()) {
    return std::nullopt;
  }
  if (CharacterAt(*lastCheckLine, kCheckCharacterAt) !=
      CharacterAt(firstTarget, kTargetCharacterAt)) {
    return std::nullopt;
  }
  return script;
}
}  // namespace

std::optional<ShortcutScript> ReadShortcutScript(std::string_view bytes) {
  return ReadScript(bytes, bytes.size(), [](std::string_view text) { return std::string(text); });
}

std::optional<ShortcutScript> ReadStoredShortcutScript(std::string_view bytes,
                                                       const CodePage& page) {
  switch (StoredForm(bytes)) {
    case TextForm::kCodePage:
      return ReadScript(bytes, bytes.size(),
                        [&page](std::string_view text) { return FromCodePage(text, page); });
    case TextForm::kUtf8:
      // Never invalid UTF-8 beyond the reader.
      return ReadScript(bytes.substr(kUtf8Mark.size()), bytes.size(),
                        [](std::string_view text) { return Utf8FromUtf16(Utf16FromUtf8(text)); });
    case TextForm::kUtf16:
    case TextForm::kUtf16BigEndian:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> WithCheckLine(std::string_view body) {
  std::string script(body);
  if (EndsInOpenLine(script)) script += "\r\n";
  // The check character repeats the fourth character of the first target.
  std::string checkCharacter;
  for (const std::string_view line : SplitLines(script)) {
    if (const auto at = line.find(kStartMenuTag); at != std::string_view::npos) {
      checkCharacter = CharacterAt(line.substr(0, at), kTargetCharacterAt);
      break;
    }
  }
  if (checkCharacter.empty()) return std::nullopt;
  // "#457 chk:" fills the nine places before the check character.
  std::string line = "#457 chk:" + checkCharacter;
  const std::size_t size = script.size() + line.size() + kSizeDigits + 2;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%05zu", size);
  line += digits;
  script += line + "\r\n";
  if (!ReadShortcutScript(script)) return std::nullopt;
  return script;
}
