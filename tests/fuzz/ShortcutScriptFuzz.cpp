// Welcome.lst: the whole input is a script's bytes. The reader must accept
// only what the format's rules call sound; a check line written for the
// lines makes them sound; a changed byte is caught unless a size still holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "PathWalk.h"
#include "Require.h"
#include "ShortcutScript.h"
#include "TextLines.h"
#include "TextRules.h"

namespace {
constexpr std::string_view kEntryTag = "<StartMenu>";
constexpr std::string_view kDesktopTag = "<Desktop>";
constexpr std::string_view kCheckTag = "#457";

bool Holds(std::string_view line, std::string_view tag) {
  return line.find(tag) != std::string_view::npos;
}

std::string_view CharacterAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text.substr(index, 1) : std::string_view();
}

// The format's rules, read line by line as the format states them.
struct ScriptFacts {
  std::size_t entries = 0;
  std::string_view firstTarget;
  bool namesStay = true;   // every link name, of entries and desktop lines
  bool sizeHolds = false;  // on some check line, characters 11 to 15
  std::optional<std::string_view> lastCheckLine;
};

ScriptFacts FactsOf(std::string_view bytes) {
  ScriptFacts facts;
  for (const std::string_view line : SplitLines(bytes)) {
    if (const auto at = line.find(kEntryTag); at != std::string_view::npos) {
      if (++facts.entries == 1) facts.firstTarget = line.substr(0, at);
      facts.namesStay &= LinkNameStaysInFolder(line.substr(at + kEntryTag.size()));
    }
    if (const auto at = line.find(kDesktopTag); at != std::string_view::npos) {
      facts.namesStay &= LinkNameStaysInFolder(line.substr(at + kDesktopTag.size()));
    }
    if (Holds(line, kCheckTag)) {
      const std::string_view size = line.size() > 10 ? line.substr(10, 5) : std::string_view();
      facts.sizeHolds |= ReadAsNumber(size) == static_cast<double>(bytes.size());
      facts.lastCheckLine = line;
    }
  }
  return facts;
}

// Whatever the reader accepts obeys the rules, and its entries are the lines.
void CheckAccepted(std::string_view bytes) {
  const auto script = ReadShortcutScript(bytes);
  if (!script) return;
  const ScriptFacts facts = FactsOf(bytes);
  Require(facts.entries >= 1 && facts.entries <= kMaxStartMenuEntries,
          "a sound script has one to eight entries");
  Require(facts.sizeHolds, "a sound script's size holds on a check line");
  Require(facts.namesStay, "a sound script's link names stay in their folders");
  Require(CharacterAt(*facts.lastCheckLine, 9) == CharacterAt(facts.firstTarget, 3),
          "a sound script's last check line repeats the first target's fourth character");
  std::size_t next = 0;
  for (const std::string_view line : SplitLines(bytes)) {
    if (!Holds(line, kEntryTag)) continue;
    const ShortcutEntry& entry = script->startMenu.at(next++);
    Require(entry.target + std::string(kEntryTag) + entry.linkName == line &&
                !Holds(entry.target, kEntryTag),
            "an entry is its line around the first tag");
  }
  Require(next == script->startMenu.size(), "one entry per entry line");
}

// Lines a check line can be written for: one to eight entries, a first
// target of four characters or more, link names that stay in their
// folders, a size of five digits at most.
bool CanBeChecked(std::string_view body) {
  const ScriptFacts facts = FactsOf(body);
  const std::size_t size = body.size() + (EndsInOpenLine(body) ? 2 : 0) + 17;
  return facts.entries >= 1 && facts.entries <= kMaxStartMenuEntries &&
         facts.firstTarget.size() >= 4 && facts.namesStay && size <= 99999;
}

// A link name accepted never leads above its folder, to a drive or to a root.
void CheckLinkName(std::string_view name) {
  if (!LinkNameStaysInFolder(name)) return;
  Require(NoPartGoesUp(name), "an accepted link name never leaves its folder");
}

void CheckWrittenCheckLine(const std::string& body, const std::string& script) {
  Require(ReadShortcutScript(script).has_value(), "a written check line makes the script sound");
  Require(script.compare(0, body.size(), body) == 0, "the lines stay as they were");
  std::string_view added = std::string_view(script).substr(body.size());
  if (EndsInOpenLine(body)) {
    Require(added.substr(0, 2) == "\r\n", "an open last line is ended first");
    added.remove_prefix(2);
  }
  Require(added.size() >= 2 && added.substr(added.size() - 2) == "\r\n" &&
              SplitLines(added).size() == 1 && Holds(added, kCheckTag),
          "one check line is added, ended by CR LF");
}

// One byte inserted, removed or replaced.
std::string Changed(const std::string& script, FuzzedDataProvider& choices, bool& sizeKept,
                    std::size_t& at) {
  std::string changed = script;
  const int kind = choices.ConsumeIntegralInRange(0, 2);
  at = choices.ConsumeIntegralInRange<std::size_t>(0, script.size() - 1);
  const char byte = choices.ConsumeIntegral<char>();
  sizeKept = kind == 2;
  if (kind == 0) changed.insert(at, 1, byte);
  if (kind == 1) changed.erase(at, 1);
  if (kind == 2) changed[at] = byte;
  return changed;
}

// The line around a byte, without its line end.
std::string_view LineAround(std::string_view text, std::size_t at) {
  const auto start = text.find_last_of("\r\n", at);
  const auto first = start == std::string_view::npos ? 0 : start + 1;
  const auto end = text.find_first_of("\r\n", at);
  return text.substr(first, (end == std::string_view::npos ? text.size() : end) - first);
}

bool Plain(std::string_view line) { return !Holds(line, "<") && !Holds(line, kCheckTag); }

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

void CheckChanged(const std::string& script, FuzzedDataProvider& choices) {
  bool sizeKept = false;
  std::size_t at = 0;
  const std::string changed = Changed(script, choices, sizeKept, at);
  CheckAccepted(changed);  // a size change is caught unless a check line names the new size
  if (!sizeKept || LineEnd(script[at]) || LineEnd(changed[at])) return;
  // A byte of a line no rule looks at: the script stays sound.
  if (Plain(LineAround(script, at)) && Plain(LineAround(changed, at))) {
    Require(ReadShortcutScript(changed).has_value(), "a change the rules ignore stays sound");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckAccepted(bytes);
  CheckLinkName(bytes);

  const auto script = WithCheckLine(bytes);
  Require(script.has_value() == CanBeChecked(bytes),
          "a check line is written exactly for lines that can carry one");
  if (!script) return 0;
  CheckWrittenCheckLine(bytes, *script);
  FuzzedDataProvider choices(data, size);
  CheckChanged(*script, choices);
  return 0;
}
