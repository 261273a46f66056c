// Instal.log: the whole input is the old log. A stamp must carry the size
// and the caption's check characters, keep every unstarred line, read back
// as intact, stay as it is when stamped again and tell any damage; the
// appended block is one line per shortcut and folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "InstallLog.h"
#include "Require.h"
#include "ShortcutScript.h"
#include "TextLines.h"

namespace {
constexpr std::size_t kCheckLineLength = 66;  // without its line end

bool Holds(std::string_view line, std::string_view tag) {
  return line.find(tag) != std::string_view::npos;
}

// The caption line that counts: the last one.
std::optional<std::string_view> CaptionLine(std::string_view log) {
  std::optional<std::string_view> found;
  for (const std::string_view line : SplitLines(log)) {
    if (Holds(line, "<Caption")) found = line;
  }
  return found;
}

int CodeOf(char c) { return static_cast<unsigned char>(c); }

// A caption character moved by its offset; one that would end the line is
// written as the letter of its caret notation (LF "J", CR "M").
int CheckCode(char captionCharacter, int offset) {
  const int code = CodeOf(captionCharacter) + offset;
  return code == '\n' || code == '\r' ? code + 64 : code;
}

// What a refusal may stand on.
bool CanBeRefused(std::string_view log, std::size_t keptSize) {
  const auto line = CaptionLine(log);
  if (!line || line->find("<Caption") < 4) return true;
  const std::string_view caption = line->substr(0, line->find("<Caption"));
  for (const auto& [character, offset] :
       {std::pair{caption[0], kCheckOffsetFirst}, std::pair{caption[1], kCheckOffsetSecond},
        std::pair{caption[3], kCheckOffsetFourth}}) {
    const int code = CheckCode(character, offset);
    if (code < 0 || code > 255) return true;
  }
  return keptSize + kCheckLineBytes > 32767;
}

// Every line but those holding "***"; a caption line stays for the next stamp.
std::vector<std::string_view> KeptLines(std::string_view log) {
  std::vector<std::string_view> kept;
  for (const std::string_view line : SplitLines(log)) {
    if (!Holds(line, "***") || Holds(line, "<Caption")) kept.push_back(line);
  }
  return kept;
}

void CheckStamp(std::string_view log) {
  const std::vector<std::string_view> kept = KeptLines(log);
  std::size_t keptSize = 0;
  for (const std::string_view line : kept) keptSize += line.size() + 2;
  const auto stamped = StampedLog(log);
  if (!stamped) {
    Require(CanBeRefused(log, keptSize), "a stamp is refused only for a reason");
    return;
  }
  const std::string_view text = *stamped;
  Require(text.size() == keptSize + kCheckLineBytes, "the stamp adds one line of 68 bytes");
  Require(text.substr(0, kLogHeader.size()) == kLogHeader, "the check line starts the log");
  Require(SplitLines(text).front().size() == kCheckLineLength &&
              text.substr(kCheckLineLength, 2) == "\r\n",
          "the check line is one line of 66 characters");
  const std::string digits(text.substr(60, 5));
  Require(digits.find_first_not_of("0123456789") == std::string::npos &&
              std::stoul(digits) == text.size(),
          "line 1 names the log's size in five digits");
  const std::string_view caption = CaptionLine(log)->substr(0, CaptionLine(log)->find("<Caption"));
  Require(CodeOf(text[58]) == CheckCode(caption[0], kCheckOffsetFirst) &&
              CodeOf(text[59]) == CheckCode(caption[1], kCheckOffsetSecond) &&
              CodeOf(text[65]) == CheckCode(caption[3], kCheckOffsetFourth),
          "the check characters come from the caption");
  const std::string_view rest = text.substr(kCheckLineBytes);
  Require(SplitLines(rest) == kept, "every unstarred line is kept, in its order");
  Require(rest.empty() || rest.substr(rest.size() - 2) == "\r\n", "every kept line is ended");
  Require(IsStampedLog(text), "a stamped log reads as intact");
  Require(StampedLog(text) == *stamped, "stamping a stamped log changes nothing");
}

// A byte more or less anywhere, or another byte on the check line, and the
// log no longer reads as intact.
void CheckDamage(const std::string& stamped, FuzzedDataProvider& choices) {
  std::string damaged = stamped;
  const char byte = choices.ConsumeIntegral<char>();
  switch (choices.ConsumeIntegralInRange(0, 2)) {
    case 0:
      damaged.insert(choices.ConsumeIntegralInRange<std::size_t>(0, damaged.size()), 1, byte);
      break;
    case 1:
      damaged.erase(choices.ConsumeIntegralInRange<std::size_t>(0, damaged.size() - 1), 1);
      break;
    default: {
      char& checked = damaged[choices.ConsumeIntegralInRange<std::size_t>(kLogHeader.size(),
                                                                          kCheckLineLength - 1)];
      if (checked == byte) return;
      checked = byte;
    }
  }
  Require(!IsStampedLog(damaged), "a damaged log does not read as intact");
}

// A script's entries as the reader gives them: no line end in any text.
std::string OneLine(FuzzedDataProvider& choices) {
  std::string text = choices.ConsumeRandomLengthString(40);
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = '_';
  }
  return text;
}

void CheckBlock(std::string_view log, FuzzedDataProvider& choices) {
  ShortcutScript script;
  const std::size_t entries = choices.ConsumeIntegralInRange<std::size_t>(0, kMaxStartMenuEntries);
  for (std::size_t i = 0; i < entries; ++i)
    script.startMenu.push_back({OneLine(choices), OneLine(choices)});
  script.desktop = {OneLine(choices), OneLine(choices)};
  const bool desktopLink = choices.ConsumeBool();
  const std::string desktopFolder = OneLine(choices);
  const std::string folderName = OneLine(choices);
  const std::string programsFolder = OneLine(choices);
  const std::string block =
      InstallLogBlock({script, desktopLink, desktopFolder, folderName, programsFolder});

  std::vector<std::string> expected;
  for (const ShortcutEntry& entry : script.startMenu) {
    expected.push_back(entry.linkName + ".lnk<StartMenuLink");
  }
  if (desktopLink) {
    expected.push_back(script.desktop.linkName + ".lnk<DeskTopLink");
    expected.push_back(desktopFolder + "<DeskTopPath");
  }
  expected.push_back(folderName + "<StartMenuFolder");
  expected.push_back(programsFolder + "<StartMenuPath");
  std::string joined;
  for (const std::string& line : expected) joined += line + "\r\n";
  Require(block == joined, "the block is one ended line per shortcut and folder");

  // Appended to a log whose last line is ended, the stamp keeps it at the end.
  std::string appended(log);
  if (EndsInOpenLine(appended)) appended += "\r\n";
  appended += block;
  CheckStamp(appended);
  const auto stamped = StampedLog(appended);
  if (stamped && !Holds(block, "***")) {
    Require(stamped->size() >= block.size() &&
                stamped->compare(stamped->size() - block.size(), block.size(), block) == 0,
            "the stamped log ends with the block");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string log(reinterpret_cast<const char*>(data), size);
  CheckStamp(log);
  FuzzedDataProvider choices(data, size);
  if (const auto stamped = StampedLog(log)) CheckDamage(*stamped, choices);
  CheckBlock(log, choices);
  return 0;
}
