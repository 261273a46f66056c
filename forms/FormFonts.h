#pragma once

#include <windows.h>

#include <array>

#include "Handles.h"

// The fonts every form draws with, made for one DPI.
enum class FontRole {
  None,      // the control keeps the system's font
  Text,      // MS Sans Serif 8.25
  Bold,      // the same, bold
  Link,      // the same, underlined
  Title,     // MS Sans Serif 9.75, bold
  HelpMark,  // Times New Roman 15.75, bold
  Fixed,     // Fixedsys 9
};

struct FontLook {
  bool bold = false;
  bool underline = false;
};

// A bitmap face is used where it holds a strike of the height the DPI asks;
// elsewhere a scalable face made to its metrics stands in: the same character
// height, and the bitmap face's average width at 96 DPI scaled (MS Sans Serif
// by Microsoft Sans Serif, else by Arial; Fixedsys by Courier New), so text
// stays smooth, of its size, and in the room the forms were laid out for.
class FormFonts {
 public:
  // None until the window's DPI is known.
  FormFonts() = default;
  explicit FormFonts(int dpi);
  HFONT Get(FontRole role) const;

 private:
  std::array<UniqueFont, 7> fonts;
};
