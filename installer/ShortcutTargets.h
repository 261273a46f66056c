#pragma once

#include "UninstallPlan.h"

// Reads the target of each shortcut the plan would remove, where the removal
// would reach it, before anything is asked or removed.
ShortcutTargets ReadShortcutTargets(const UninstallPlan& plan);
