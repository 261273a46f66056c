#pragma once

// Replaces the settings file in the program folder with the default text.
// The write is not guarded: a failure shows the system's error and ends the
// process.
void WriteDefaultSettings();
