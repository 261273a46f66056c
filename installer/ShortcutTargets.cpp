/*
 * Looks up where the shortcuts of an uninstall plan lead, keyed by the paths the plan holds,
 * without changing the plan or the disk.
 */
#include "ShortcutTargets.h"

#include "Removal.h"
#include "ShortcutFile.h"

namespace {
void ReadInto(ShortcutTargets& targets, const std::string& link) {
  if (WhatIsAt(link) != Found::Item) return;
  const std::optional<LinkFacts> facts = ReadShortcut(link);
  // An unreadable shortcut still gets an entry, without a target, which tells it from one never
  // looked at.
  targets[link] = facts ? std::optional<std::string>(facts->path) : std::nullopt;
}
}  // namespace

ShortcutTargets ReadShortcutTargets(const UninstallPlan& plan) {
  ShortcutTargets targets;
  // The removal leaves a Start Menu folder that leads elsewhere, links and all.
  if (!plan.startMenuFolder.empty() && WhatIsAt(plan.startMenuFolder) == Found::Item) {
    for (const std::string& link : plan.startMenuLinks) ReadInto(targets, link);
  }
  if (!plan.desktopLink.empty()) ReadInto(targets, plan.desktopLink);
  return targets;
}
