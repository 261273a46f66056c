#include "SubfolderListing.h"

#include "TextRules.h"

bool SubfoldersOn(std::string_view value) { return LowerCase(TrimBlanks(value)) == "on"; }

bool ExplorerLists(const ExplorerView& view, bool hidden, bool system) {
  if (hidden && system) return view.showSuperHidden;
  return !hidden || view.showHidden;
}

std::string SubfolderPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (path.empty() || path.back() != '\\') path += '\\';
  return path.append(name);
}

std::string SubfolderCaption(std::string_view name) { return ShownAsTyped(ShownName(name)); }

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
  if (listing.state != Listing::Listed || listing.names.empty()) {
    items.push_back(Entry(Reason(listing.state), 0, false));
    return items;
  }
  const std::size_t shown = std::min(listing.names.size(), kMaxSubfolders);
  for (std::size_t i = 0; i < shown; ++i) {
    MenuItem sub;
    sub.kind = MenuItem::Submenu;
    sub.caption = SubfolderCaption(listing.names[i]);
    sub.folder = SubfolderPath(folder, listing.names[i]);
    items.push_back(std::move(sub));
  }
  if (listing.names.size() > kMaxSubfolders) items.push_back(Entry("More ...", openCommand));
  return items;
}
