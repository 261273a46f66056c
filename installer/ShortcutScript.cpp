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

ShortcutEntry EntryAround(std::string_view line, std::size_t tagAt, std::size_t tagLength) {
  return {std::string(line.substr(0, tagAt)), std::string(line.substr(tagAt + tagLength)), false};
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
// The script from its text; the check lines give the size of the whole file.
std::optional<ShortcutScript> ReadScript(std::string_view bytes, std::size_t fileSize) {
  ShortcutScript script;
  bool sizeMatched = false;
  bool namesStay = true;  // on every entry line, also a desktop line a later one replaces
  std::optional<std::string_view> lastCheckLine;
  for (const std::string_view line : SplitLines(bytes)) {
    if (const auto at = line.find(kStartMenuTag); at != std::string_view::npos) {
      if (script.startMenu.size() == kMaxStartMenuEntries) return std::nullopt;
      script.startMenu.push_back(EntryAround(line, at, kStartMenuTag.size()));
      namesStay = namesStay && LinkNameStaysInFolder(script.startMenu.back().linkName);
    }
    if (const auto at = line.find(kDesktopTag); at != std::string_view::npos) {
      script.desktop = EntryAround(line, at, kDesktopTag.size());
      namesStay = namesStay && LinkNameStaysInFolder(script.desktop.linkName);
    }
    if (const auto at = line.find(kFolderTag); at != std::string_view::npos) {
      script.defaultFolderName = std::string(line.substr(0, at));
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
  const std::string_view firstTarget =
      script.startMenu.empty() ? std::string_view() : script.startMenu.front().target;
  if (CharacterAt(*lastCheckLine, kCheckCharacterAt) !=
      CharacterAt(firstTarget, kTargetCharacterAt)) {
    return std::nullopt;
  }
  return script;
}

void EachText(ShortcutScript& script, const std::function<std::string(const std::string&)>& map) {
  for (ShortcutEntry& entry : script.startMenu) {
    entry.target = map(entry.target);
    entry.linkName = map(entry.linkName);
  }
  script.desktop.target = map(script.desktop.target);
  script.desktop.linkName = map(script.desktop.linkName);
  if (script.defaultFolderName) *script.defaultFolderName = map(*script.defaultFolderName);
}
}  // namespace

std::optional<ShortcutScript> ReadShortcutScript(std::string_view bytes) {
  return ReadScript(bytes, bytes.size());
}

std::optional<ShortcutScript> ReadStoredShortcutScript(std::string_view bytes,
                                                       const CodePage& page) {
  std::optional<ShortcutScript> script;
  switch (StoredForm(bytes)) {
    case TextForm::kCodePage:
      script = ReadShortcutScript(bytes);
      if (script)
        EachText(*script, [&page](const std::string& text) { return FromCodePage(text, page); });
      break;
    case TextForm::kUtf8:
      script = ReadScript(bytes.substr(kUtf8Mark.size()), bytes.size());
      // Never invalid UTF-8 beyond the reader.
      if (script)
        EachText(*script,
                 [](const std::string& text) { return Utf8FromUtf16(Utf16FromUtf8(text)); });
      break;
    case TextForm::kUtf16:
      break;
  }
  return script;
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
