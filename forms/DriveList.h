#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The drive list: a drop-down list of the system's drives, "c: [System]" or
// "c:" until or unless the label is read. The parent hears CBN_SELCHANGE as
// from any combo box.
class DriveList {
 public:
  // A child of parent at place (pixels; the height is how far the list drops
  // down) with the given control id and font, filled with the drives present
  // now by their letters alone, and nothing chosen.
  bool Create(HWND parent, const RECT& place, int id, HFONT font);
  // The listed drives' lower-case letters, for their labels to be read.
  std::vector<char> Letters() const;
  // The drive's entry with its label; what is chosen stays chosen.
  void ShowLabel(char letter, const std::string& label);
  HWND Handle() const { return box; }
  // Upper-case letter of the chosen drive; 0 when none is.
  char Chosen() const;
  // Chooses the drive's entry (either case) without notifying the parent;
  // nothing is chosen when the drive is not in the list.
  void Choose(char letter);

 private:
  HWND box = nullptr;
};
