/*
 * Turns each ask into a parsed shell item ID or a path, then queries the shell up to twice. The
 * first query gets the icon's index in the system image list, the second the icon itself, only
 * when that index is new to the call. Results keep the position of their asks, so a failed one
 * leaves its defaults and shifts nothing.
 */
#include "ShellIcons.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <set>
#include <string>

#include "QuietDrives.h"
#include "Wide.h"

namespace {
struct IconSource {
  explicit IconSource(const IconAsk& ask) {
    if (ask.how == IconAsk::ByName) {
      // On failure id stays null and path empty, which Get answers with false.
      SHParseDisplayName(Wide(ask.path).c_str(), nullptr, &id, 0, nullptr);
      return;
    }
    path = Wide(ask.path);
    // The shell takes no longer path: the kind's icon stands in.
    if (ask.how == IconAsk::ByAttributes || path.size() >= MAX_PATH) {
      flags = SHGFI_USEFILEATTRIBUTES;
      attributes = ask.folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    }
  }
  ~IconSource() { ILFree(id); }
  IconSource(const IconSource&) = delete;
  IconSource& operator=(const IconSource&) = delete;

  // The item's icon as the flags ask; false when the shell gives none.
  bool Get(UINT more, SHFILEINFOW& info) const {
    const UINT asked = flags | more | SHGFI_SMALLICON | (id ? SHGFI_PIDL : 0);
    const auto* item = id ? reinterpret_cast<const wchar_t*>(id) : path.c_str();
    if (id == nullptr && path.empty()) return false;
    return SHGetFileInfoW(item, attributes, &info, sizeof info, asked) != 0;
  }

  std::wstring path;
  PIDLIST_ABSOLUTE id = nullptr;
  UINT flags = 0;
  DWORD attributes = 0;
};
}  // namespace

std::vector<FoundIcon> FindShellIcons(const std::vector<IconAsk>& asks) {
  const QuietDrives quiet;
  std::vector<FoundIcon> found(asks.size());
  std::set<int> made;
  for (std::size_t i = 0; i < asks.size(); ++i) {
    const IconSource item(asks[i]);
    SHFILEINFOW info{};
    if (!item.Get(SHGFI_SYSICONINDEX, info)) continue;
    found[i].index = info.iIcon;
    // Indexes 3, 3, 7 let the first and third results ask for an icon; the second carries its
    // index alone.
    if (!made.insert(info.iIcon).second) continue;
    SHFILEINFOW withIcon{};
    // SHGFI_ICON yields a handle the caller must destroy, so the result takes ownership.
    if (item.Get(SHGFI_ICON, withIcon)) found[i].icon.reset(withIcon.hIcon);
  }
  return found;
}
