#include "UninstallPlan.h"

#include <algorithm>

#include "Digest.h"
#include "InstallLog.h"
#include "LogTags.h"
#include "TextLines.h"
#include "TextRules.h"

namespace {
constexpr std::string_view kLinkTag = "<StartMenuLink";
constexpr std::string_view kDesktopLinkTag = "<DeskTopLink";
constexpr std::string_view kDesktopPathTag = "<DeskTopPath";
constexpr std::string_view kFolderTag = "<StartMenuFolder";
constexpr std::string_view kProgramsTag = "<StartMenuPath";
constexpr std::string_view kLinkSuffix = ".lnk";
// The log-on folder, whatever Shell Folders says of it.
constexpr std::string_view kStartupName = "startup";
// Separators, a drive's colon (also a stream's) and the wildcards: none is
// in a name the installer makes.
constexpr std::string_view kNotInPlainName = "\\/:*?\"<>|";

// The text before the tag's first occurrence, when the line holds it.
std::optional<std::string_view> ValueBefore(std::string_view line, std::string_view tag) {
  // The value stands before its tag: "Vantrel.lnk<StartMenuLink" gives "Vantrel.lnk". A line that
  // begins with the tag gives an empty value, which is not the same as none.
  const auto at = line.find(tag);
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(0, at);
}

bool HasControlCharacter(std::string_view text) {
  // Without the cast, a signed char would make the bytes of UTF-8 letters negative, and they would
  // pass for control characters.
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The caret notation makes every control character visible, NUL as "^@".
std::string Printable(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (static_cast<unsigned char>(c) < 0x20) {
      text += '^';
      // Adding 64 moves 0 to 31 onto "@" to "_": a tab, 9, becomes "^I".
      text += static_cast<char>(c + 64);
    } else {
      text += c;
    }
  }
  return text;
}

// The system drops a name's trailing dots and blanks: "StartUp. " is StartUp.
std::string_view AsTheSystemReadsIt(std::string_view name) {
  const auto end = name.find_last_not_of(". ");
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

// One name in a folder: no folder part, not "." or "..", not blanks or dots
// only.
bool IsPlainName(std::string_view name) {
  return name.find_first_of(kNotInPlainName) == std::string_view::npos &&
         !AsTheSystemReadsIt(name).empty();
}

bool IsLinkName(std::string_view name) {
  const std::string lowered = LowerCase(AsTheSystemReadsIt(name));
  // The size must be greater, not equal, so a bare ".lnk" with no name before it is refused.
  return lowered.size() > kLinkSuffix.size() &&
         lowered.compare(lowered.size() - kLinkSuffix.size(), kLinkSuffix.size(), kLinkSuffix) == 0;
}

std::string Joined(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // An empty folder gives "\name", not a bare name that would be looked up in the current
  // directory.
  if (path.empty() || path.back() != '\\') path += '\\';
  return path + std::string(name);
}

std::string_view WithoutTrailingBackslashes(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// The views point into the log text handed to ValuesOf, which must outlive them; the plan takes
// its own copies.
struct LoggedValues {
  std::vector<std::string_view> links;
  std::optional<std::string_view> desktopLink, desktopPath, folder, programs, key;
};

LoggedValues ValuesOf(std::string_view log) {
  LoggedValues values;
  for (const std::string_view line : SplitLines(log)) {
    // Tags are tested independently and with their case as written. Empty values are collected too
    // and left to the rules to refuse.
    if (const auto value = ValueBefore(line, kLinkTag)) values.links.push_back(*value);
    if (const auto value = ValueBefore(line, kDesktopLinkTag)) values.desktopLink = value;
    if (const auto value = ValueBefore(line, kDesktopPathTag)) values.desktopPath = value;
    if (const auto value = ValueBefore(line, kFolderTag)) values.folder = value;
    if (const auto value = ValueBefore(line, kProgramsTag)) values.programs = value;
    if (const auto value = ValueBefore(line, kUninstallKeyTag)) values.key = value;
  }
  return values;
}

// Each rule below gives why a value is not followed, or nothing.
using Refusal = const char*;

Refusal StartMenuFolderRefusal(std::string_view programs, std::string_view name,
                               const SystemFolders& system) {
  if (HasControlCharacter(programs) || HasControlCharacter(name)) return kControlCharacter;
  // SameFolder is false for empty paths, so when the system's Programs folder could not be found,
  // no Start Menu folder is followed.
  if (!SameFolder(programs, system.programs)) return kNotProgramsFolder;
  if (!IsPlainName(name)) return kLeftAlone;
  const std::string_view read = AsTheSystemReadsIt(name);
  // Built from the system's own path and the trimmed name, so a logged "Name. " is still
  // recognised as the shell's folder "Name".
  const std::string path = Joined(system.programs, read);
  if (LowerCase(read) == kStartupName ||
      std::any_of(system.shellOwned.begin(), system.shellOwned.end(),
                  [&path](const std::string& owned) { return SameFolder(path, owned); })) {
    return kSystemFolder;
  }
  return nullptr;
}

Refusal LinkRefusal(std::string_view name) {
  if (HasControlCharacter(name)) return kControlCharacter;
  if (!IsPlainName(name)) return kLeftAlone;
  if (!IsLinkName(name)) return kNotShortcut;
  return nullptr;
}

Refusal DesktopLinkRefusal(std::string_view folder, std::string_view name,
                           const SystemFolders& system) {
  if (HasControlCharacter(folder)) return kControlCharacter;
  if (!SameFolder(folder, system.desktop)) return kNotDesktop;
  return LinkRefusal(name);
}

// A shortcut not read is followed as before: there is nothing there to
// remove, or the removal leaves it as it is.
Refusal ShortcutRefusal(const std::string& link, const ShortcutTargets& targets,
                        std::string_view programFolder) {
  const auto read = targets.find(link);
  if (read == targets.end()) return nullptr;
  if (!read->second) return kNotOwnShortcut;
  const std::string_view target = *read->second;
  // The target must be one plain name directly in the program folder: for C:\V, "C:\V\a.exe"
  // splits into "C:\V" and "a.exe" and passes, while "C:\V\sub\a.exe" and "C:\V\.." are refused.
  const auto cut = target.find_last_of('\\');
  if (cut == std::string_view::npos || !IsPlainName(target.substr(cut + 1)) ||
      !SameFolder(target.substr(0, cut), programFolder)) {
    return kNotOwnShortcut;
  }
  return nullptr;
}

Refusal KeyRefusal(std::string_view key, const SystemFolders& system) {
  if (HasControlCharacter(key)) return kControlCharacter;
  // The expected key is computed from the folder, so the logged one can only confirm it, never
  // point the removal at another key.
  if (LowerCase(key) != LowerCase(UninstallKeyFor(system.programFolder))) return kNotOwnEntry;
  return nullptr;
}
}  // namespace

std::optional<UninstallPlan> ReadUninstallPlan(std::string_view log, const SystemFolders& system,
                                               const CodePage& page) {
  const std::optional<std::string> text = IntactLogText(log, page);
  if (!text) return std::nullopt;
  const LoggedValues values = ValuesOf(*text);
  UninstallPlan plan;
  // Sets the place unless the value is refused, when it is named instead.
  const auto follow = [&plan](std::string& place, std::string value, Refusal refusal) {
    if (refusal) {
      plan.refused.push_back({Printable(value), refusal});
    } else {
      place = std::move(value);
    }
  };

  // Both lines are needed to form a path. This comes before the links, because they are joined to
  // the folder accepted here.
  if (values.folder && values.programs) {
    follow(plan.startMenuFolder, Joined(*values.programs, *values.folder),
           StartMenuFolderRefusal(*values.programs, *values.folder, system));
  }
  for (const std::string_view link : values.links) {
    Refusal refusal = LinkRefusal(link);
    // Without its folder a link name leads nowhere the log vouches for.
    if (!refusal && plan.startMenuFolder.empty()) refusal = kLeftAlone;
    if (refusal) {
      plan.refused.push_back({Printable(link), refusal});
    } else {
      plan.startMenuLinks.push_back(Joined(plan.startMenuFolder, link));
    }
  }
  if (values.desktopLink) {
    // A desktop link without its path line gets an empty folder, which the rule refuses as not on
    // the Desktop.
    const std::string_view folder = values.desktopPath.value_or(std::string_view());
    follow(plan.desktopLink, Joined(folder, *values.desktopLink),
           DesktopLinkRefusal(folder, *values.desktopLink, system));
  }
  if (values.key)
    follow(plan.uninstallKey, std::string(*values.key), KeyRefusal(*values.key, system));
  return plan;
}

void KeepOwnShortcuts(UninstallPlan& plan, const ShortcutTargets& targets,
                      std::string_view programFolder) {
  std::vector<std::string> own;
  for (std::string& link : plan.startMenuLinks) {
    // Targets are looked up by the exact path text, so they must come from this same plan. The
    // path needs no caret notation here, since values with control characters were refused when
    // the plan was read.
    if (const Refusal refusal = ShortcutRefusal(link, targets, programFolder)) {
      plan.refused.push_back({link, refusal});
    } else {
      own.push_back(std::move(link));
    }
  }
  // The Start Menu folder stays in the plan even when none of its links is left.
  plan.startMenuLinks = std::move(own);
  if (plan.desktopLink.empty()) return;
  if (const Refusal refusal = ShortcutRefusal(plan.desktopLink, targets, programFolder)) {
    plan.refused.push_back({std::move(plan.desktopLink), refusal});
    // A moved-from string may hold anything, and an empty one is what marks the plan as having no
    // desktop link.
    plan.desktopLink.clear();
  }
}

std::string UninstallKeyFor(std::string_view programFolder) {
  // Lower case makes one folder give one key however its path is typed. A trailing backslash is
  // not dropped here, so installer and uninstaller must pass the path in the same form.
  return std::string(kUninstallKeyParent) + "Vantrel by Kelm " +
         StoredTextDigest(LowerCase(programFolder));
}

bool SameFolder(std::string_view a, std::string_view b) {
  a = WithoutTrailingBackslashes(a);
  b = WithoutTrailingBackslashes(b);
  // "C:\V\" and "c:\v" match. Two empty paths do not, so an unknown folder never equals another
  // unknown one; testing one side is enough, as an empty text cannot equal a non-empty one.
  return !a.empty() && LowerCase(a) == LowerCase(b);
}
