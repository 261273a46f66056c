#pragma once

#include <string>

// The settings file a new installation starts from: 25 lines, CR LF after each.
std::string DefaultSettingsText();
