/*
 * Turns a folder listing that was already read into the items of its submenu, with the small text
 * rules this needs. SubfolderItems drives the rest: captions come shortened and with "&" doubled,
 * while paths are built from the full names. The functions share no state and work from their
 * arguments alone.
 */
#include "SubfolderListing.h"

#include "TextRules.h"

bool OptionOn(std::string_view value) { return LowerCase(TrimBlanks(value)) == "on"; }

bool ExplorerLists(const ExplorerView& view, bool hidden, bool system) {
  // For an entry both hidden and system, showHidden plays no part; one that is system but not
  // hidden is always listed.
  if (hidden && system) return view.showSuperHidden;
  return !hidden || view.showHidden;
}

std::string SubfolderPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // The empty test comes first because back() on an empty string is undefined.
  if (path.empty() || path.back() != '\\') path += '\\';
  return path.append(name);
}

std::string SubfolderCaption(std::string_view name) { return ShownAsTyped(ShownName(name)); }

std::string_view FileExtension(std::string_view name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

bool ExtensionHidden(std::optional<unsigned long> hideFileExt, bool knownType) {
  return knownType && hideFileExt.value_or(1) != 0;
}

std::string FileCaption(const ListedFile& file) {
  const std::string_view name = file.name;
  const std::string_view extension = file.extensionHidden ? FileExtension(name) : "";
  // The extension is cut before the caption is shortened, so it goes from a long name too:
  // "report.txt" keeps 10 - 4 = 6 characters.
  return SubfolderCaption(name.substr(0, name.size() - extension.size()));
}

namespace {
MenuItem Entry(std::string caption, unsigned command, bool enabled = true) {
  MenuItem item;
  item.caption = std::move(caption);
  item.command = command;
  item.enabled = enabled;
  return item;
}

const char* Reason(Listing::State state) {
  switch (state) {
    case Listing::CannotRead:
      return "(cannot be read)";
    case Listing::DoesNotAnswer:
    case Listing::Pending:
      return "(does not answer)";
    case Listing::Listed:
      break;
  }
  return "(empty)";
}
}  // namespace

std::vector<MenuItem> SubfolderItems(const Listing& listing, std::string_view folder,
                                     unsigned openCommand) {
  std::vector<MenuItem> items;
  MenuItem open = Entry("Open", openCommand);
  open.isDefault = true;
  items.push_back(open);
  MenuItem separator;
  separator.kind = MenuItem::Separator;
  items.push_back(separator);
  const std::size_t count = listing.names.size() + listing.files.size();
  if (listing.state != Listing::Listed || count == 0) {
    items.push_back(Entry(Reason(listing.state), 0, false));
    return items;
  }
  const std::size_t folders = std::min(listing.names.size(), kMaxSubfolders);
  for (std::size_t i = 0; i < folders; ++i) {
    MenuItem sub;
    sub.kind = MenuItem::Submenu;
    sub.caption = SubfolderCaption(listing.names[i]);
    sub.folder = SubfolderPath(folder, listing.names[i]);
    // ownIcons may be shorter than names; a subfolder beyond its end counts as having no icon of
    // its own.
    sub.ownIcon = i < listing.ownIcons.size() && listing.ownIcons[i];
    items.push_back(std::move(sub));
  }
  // Folders take their places first and are capped, so the subtraction cannot wrap: of 450 folders
  // and 80 files, 450 and 50 are listed, then "More ..." follows.
  const std::size_t files = std::min(listing.files.size(), kMaxSubfolders - folders);
  for (std::size_t i = 0; i < files; ++i) {
    MenuItem file = Entry(FileCaption(listing.files[i]), 0);
    file.file = SubfolderPath(folder, listing.files[i].name);
    items.push_back(std::move(file));
  }
  if (count > kMaxSubfolders) items.push_back(Entry("More ...", openCommand));
  return items;
}
