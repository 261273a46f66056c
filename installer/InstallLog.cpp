#include "InstallLog.h"

#include <cstdio>
#include <vector>

#include "TextLines.h"
#include "LogTags.h"

namespace {
constexpr std::string_view kCaptionTag = "<Caption";
constexpr std::string_view kDropMarker = "***";
constexpr std::size_t kMinCaptionLength = 4;
constexpr std::size_t kMaxLogBytes = 32767;

// Places on the check line, from 0: the header fills 0 to 57, two check characters 58 and 59, the
// size 60 to 64, the third check character 65, then CR and LF, 68 bytes in all.
constexpr std::size_t kCheckLineLength = kCheckLineBytes - 2;
constexpr std::size_t kSizeAt = kLogHeader.size() + 2;
constexpr std::size_t kSizeDigits = 5;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kCaretNotation = 64;

// The cast keeps bytes above 127 from counting as negative. With offset 4, code 6 gives 10 and is
// written as "J" (74), while code 252 gives 256 and so nothing.
std::optional<char> CheckCharacter(char captionCharacter, int offset) {
  const int code = static_cast<unsigned char>(captionCharacter) + offset;
  if (code < 0 || code > 255) return std::nullopt;
  if (code == kLineFeed || code == kCarriageReturn) return static_cast<char>(code + kCaretNotation);
  return static_cast<char>(code);
}

// The text before the tag on the last line that holds it.
std::optional<std::string_view> CaptionOf(const std::vector<std::string_view>& lines) {
  std::optional<std::string_view> caption;
  for (const std::string_view line : lines) {
    if (const auto at = line.find(kCaptionTag); at != std::string_view::npos) {
      caption = line.substr(0, at);
    }
  }
  return caption;
}
}  // namespace

// Lists every Start Menu entry of the script without looking at its created flag.
std::string InstallLogBlock(const InstalledShortcuts& made) {
  std::string block;
  for (const ShortcutEntry& entry : made.script.startMenu) {
    block += entry.linkName + ".lnk<StartMenuLink\r\n";
  }
  if (made.desktopLink) {
    block += made.script.desktop.linkName + ".lnk<DeskTopLink\r\n";
    block += std::string(made.desktopFolder) + "<DeskTopPath\r\n";
  }
  block += std::string(made.folderName) + "<StartMenuFolder\r\n";
  block += std::string(made.programsFolder) + "<StartMenuPath\r\n";
  if (!made.uninstallKey.empty()) {
    block += std::string(made.uninstallKey) + std::string(kUninstallKeyTag) + "\r\n";
  }
  return block;
}

// "Demo" gives "Hbu": D (68) plus 4, e (101) minus 3, o (111) plus 6. The third character plays no
// part.
std::optional<std::string> LogCheckCharacters(std::string_view caption) {
  if (caption.size() < kMinCaptionLength) return std::nullopt;
  const auto first = CheckCharacter(caption[0], kCheckOffsetFirst);
  const auto second = CheckCharacter(caption[1], kCheckOffsetSecond);
  const auto fourth = CheckCharacter(caption[3], kCheckOffsetFourth);
  if (!first || !second || !fourth) return std::nullopt;
  return std::string{*first, *second, *fourth};
}

namespace {
// A stamp whose size counts bytes in front of the log too (a byte-order mark).
std::optional<std::string> StampedCounting(std::string_view log, std::size_t before) {
  const std::vector<std::string_view> lines = SplitLines(log);
  std::string kept;
  for (const std::string_view line : lines) {
    // The old check line holds the marker and goes here, so stamping again doesn't pile up check
    // lines.
    if (line.find(kDropMarker) == std::string_view::npos ||
        line.find(kCaptionTag) != std::string_view::npos) {
      kept += line;
      kept += "\r\n";
    }
  }
  const std::optional<std::string_view> caption = CaptionOf(lines);
  const std::optional<std::string> check = caption ? LogCheckCharacters(*caption) : std::nullopt;
  if (!check) return std::nullopt;

  // Counted from the kept lines, whose ends are now all CR LF, not from the log passed in: 432
  // kept bytes give "00500", or "00503" behind a three-byte mark.
  const std::size_t size = before + kept.size() + kCheckLineBytes;
  if (size > kMaxLogBytes) return std::nullopt;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05zu", size);
  std::string stamped(kLogHeader);
  stamped += (*check)[0];
  stamped += (*check)[1];
  stamped += digits;
  stamped += (*check)[2];
  stamped += "\r\n";
  return stamped + kept;
}

bool IsStampedCounting(std::string_view log, std::size_t before) {
  // The length test comes first, as the fixed places read below lie within these 68 bytes.
  if (log.size() < kCheckLineBytes || log.substr(0, kLogHeader.size()) != kLogHeader ||
      log.substr(kCheckLineLength, 2) != "\r\n") {
    return false;
  }
  const std::string_view digits = log.substr(kSizeAt, kSizeDigits);
  std::size_t size = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return false;
    size = size * 10 + static_cast<std::size_t>(digit - '0');
  }
  const std::optional<std::string_view> caption = CaptionOf(SplitLines(log));
  const std::optional<std::string> check = caption ? LogCheckCharacters(*caption) : std::nullopt;
  return size == before + log.size() && check && log[kLogHeader.size()] == (*check)[0] &&
         log[kLogHeader.size() + 1] == (*check)[1] && log[kCheckLineLength - 1] == (*check)[2];
}
}  // namespace

std::optional<std::string> StampedLog(std::string_view log) { return StampedCounting(log, 0); }

bool IsStampedLog(std::string_view log) { return IsStampedCounting(log, 0); }

std::string LogWithBlock(std::string_view stored, std::string_view block, const CodePage& page) {
  // A last line without its line end would swallow the first line appended.
  const std::string separator = EndsInOpenLine(stored) ? "\r\n" : "";
  if (StoredForm(stored) == TextForm::kCodePage) {
    // The stored bytes stay untouched in front here, which lets WriteInstallLog append just the
    // rest.
    if (const auto bytes = ToCodePage(block, page)) return std::string(stored) + separator + *bytes;
  }
  return InUnicodeForm(DecodeStored(stored, page) + separator + std::string(block),
                       TextForm::kUtf8);
}

std::optional<std::string> StampedStoredLog(std::string_view stored) {
  if (StoredForm(stored) != TextForm::kUtf8) return StampedLog(stored);
  // The mark is cut off before stamping and put back after, so the check line follows it instead
  // of standing in front.
  const auto stamped = StampedCounting(stored.substr(kUtf8Mark.size()), kUtf8Mark.size());
  if (!stamped) return std::nullopt;
  return std::string(kUtf8Mark) + *stamped;
}

std::optional<std::string> IntactLogText(std::string_view stored, const CodePage& page) {
  // The check runs on the stored bytes before decoding, because decoding can change their number
  // and the size would no longer match. A UTF-16 log never counts as intact.
  switch (StoredForm(stored)) {
    case TextForm::kCodePage:
      if (!IsStampedLog(stored)) return std::nullopt;
      return FromCodePage(stored, page);
    case TextForm::kUtf8:
      if (!IsStampedCounting(stored.substr(kUtf8Mark.size()), kUtf8Mark.size())) {
        return std::nullopt;
      }
      return DecodeStored(stored, page);
    case TextForm::kUtf16:
    case TextForm::kUtf16BigEndian:
      break;
  }
  return std::nullopt;
}
