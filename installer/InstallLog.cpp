#include "InstallLog.h"

#include <cstdio>
#include <vector>

#include "TextLines.h"
#include "UninstallPlan.h"

namespace {
constexpr std::string_view kCaptionTag = "<Caption";
constexpr std::string_view kDropMarker = "***";
constexpr std::size_t kMinCaptionLength = 4;
constexpr std::size_t kMaxLogBytes = 32767;

constexpr std::size_t kCheckLineLength = kCheckLineBytes - 2;
constexpr std::size_t kSizeAt = kLogHeader.size() + 2;
constexpr std::size_t kSizeDigits = 5;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kCaretNotation = 64;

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

std::optional<std::string> LogCheckCharacters(std::string_view caption) {
  if (caption.size() < kMinCaptionLength) return std::nullopt;
  const auto first = CheckCharacter(caption[0], kCheckOffsetFirst);
  const auto second = CheckCharacter(caption[1], kCheckOffsetSecond);
  const auto fourth = CheckCharacter(caption[3], kCheckOffsetFourth);
  if (!first || !second || !fourth) return std::nullopt;
  return std::string{*first, *second, *fourth};
}

std::optional<std::string> StampedLog(std::string_view log) {
  const std::vector<std::string_view> lines = SplitLines(log);
  std::string kept;
  for (const std::string_view line : lines) {
    if (line.find(kDropMarker) == std::string_view::npos ||
        line.find(kCaptionTag) != std::string_view::npos) {
      kept += line;
      kept += "\r\n";
    }
  }
  const std::optional<std::string_view> caption = CaptionOf(lines);
  const std::optional<std::string> check = caption ? LogCheckCharacters(*caption) : std::nullopt;
  if (!check) return std::nullopt;

  const std::size_t size = kept.size() + kCheckLineBytes;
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

bool IsStampedLog(std::string_view log) {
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
  return size == log.size() && check && log[kLogHeader.size()] == (*check)[0] &&
         log[kLogHeader.size() + 1] == (*check)[1] && log[kCheckLineLength - 1] == (*check)[2];
}
