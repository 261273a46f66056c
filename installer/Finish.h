#pragma once

// The way out of every run past start-up: deletes the installation's side
// files and the shortcut script and starts a hidden batch that removes this
// program's file once it has ended. The program ends right after.
void Finish();
