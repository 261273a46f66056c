#include "InstallLog.h"

#include <cstdio>

#include "TextLines.h"

namespace {
constexpr std::string_view kCaptionTag = "<Caption";
constexpr std::string_view kDropMarker = "***";
constexpr std::size_t kMinCaptionLength = 4;
constexpr std::size_t kMaxLogBytes = 32767;

std::optional<char> CheckCharacter(char captionCharacter, int offset) {
  const int code = static_cast<unsigned char>(captionCharacter) + offset;
  if (code < 0 || code > 255) return std::nullopt;
  return static_cast<char>(code);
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
  return block;
}

std::optional<std::string> StampedLog(std::string_view log) {
  std::string kept;
  std::optional<std::string_view> caption;
  for (const std::string_view line : SplitLines(log)) {
    if (line.find(kDropMarker) == std::string_view::npos) {
      kept += line;
      kept += "\r\n";
    }
    if (const auto at = line.find(kCaptionTag); at != std::string_view::npos) {
      caption = line.substr(0, at);
    }
  }
  if (!caption || caption->size() < kMinCaptionLength) return std::nullopt;
  const auto first = CheckCharacter((*caption)[0], kCheckOffsetFirst);
  const auto second = CheckCharacter((*caption)[1], kCheckOffsetSecond);
  const auto fourth = CheckCharacter((*caption)[3], kCheckOffsetFourth);
  if (!first || !second || !fourth) return std::nullopt;

  const std::size_t size = kept.size() + kCheckLineBytes;
  if (size > kMaxLogBytes) return std::nullopt;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%05zu", size);
  std::string stamped(kLogHeader);
  stamped += *first;
  stamped += *second;
  stamped += digits;
  stamped += *fourth;
  stamped += "\r\n";
  return stamped + kept;
}
