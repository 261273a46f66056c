#pragma once

// The way out of every run past start-up: deletes the installation's side
// files and the shortcut script, starts a hidden batch that removes this
// program's file once it has ended, and ends the program.
[[noreturn]] void Finish();
