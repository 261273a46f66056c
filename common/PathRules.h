#pragma once

#include <string>
#include <string_view>

// Names that Windows' path rules change: made by another system (Linux, a
// Mac, a Samba or NFS share), listed as they are, but a path holding one
// names another place unless it is given in the extended form.

// The first name of the path that the rules change before a file call or a
// program sees it: one ending in a blank or a dot ("." and ".." aside) or
// holding a control character such as a tab. Empty when there is none.
std::string ChangedName(std::string_view path);

// The path in the extended form that file calls take as it stands
// ("\\?\C:\...", "\\?\UNC\server\share\..."): for a path on a drive or a share
// that needs nothing resolved (no "/", no "." or ".." and no empty name
// within). Empty for any other path.
std::string ExtendedPath(std::string_view path);

// The message for a folder that the program opening folders cannot be given,
// for the changed name of its path.
std::string UntakenNameText(std::string_view program, std::string_view changedName);
