#pragma once

#include <string>
#include <string_view>

// Writes the erase batch into the temporary folder and starts it hidden:
// once this program has ended, its file goes, then the emptied folder when
// one is given. Failures are silent; the program's file then stays, also
// when a path holds a character the console's code page lacks.
void StartSelfRemoval(const std::string& programFile, std::string_view batchName,
                      const std::string& emptiedFolder = {});
