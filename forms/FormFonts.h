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

// A font of the face and size for the DPI. A bitmap face that holds no
// strike of that height is replaced by a scalable face made to its metrics:
// the same character height, and the average width of the bitmap face at
// 96 DPI scaled (MS Sans Serif by Microsoft Sans Serif, else by Arial;
// Fixedsys by Courier New), so text stays smooth and of its size at every
// scale, and keeps the room the forms were laid out for.
UniqueFont MakeFont(const char* face, double points, int dpi, FontLook look = {});

class FormFonts {
 public:
  explicit FormFonts(int dpi = 96);
  HFONT Get(FontRole role) const;

 private:
  std::array<UniqueFont, 7> fonts;
};
