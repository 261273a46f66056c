#pragma once

// Shows the configuration window until its Done; a window already open for
// this program folder is brought to the front instead. Returns the process
// exit code.
int RunConfiguration();
