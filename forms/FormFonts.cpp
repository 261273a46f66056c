#include "FormFonts.h"

#include <string>

#include "Handles.h"
#include "Twips.h"
#include "Wide.h"

namespace {
struct FontDesign {
  const char* face;
  double points;
  FontLook look;
  int designWidth;  // the face's average character width at 96 DPI, in pixels
};

// The widths are MS Sans Serif's and Fixedsys's at 96 DPI, the scale the
// forms were laid out at.
constexpr std::array<FontDesign, 7> kDesigns{{
    {nullptr, 0, {}, 0},
    {"MS Sans Serif", 8.25, {}, 5},
    {"MS Sans Serif", 8.25, {true, false}, 6},
    {"MS Sans Serif", 8.25, {false, true}, 5},
    {"MS Sans Serif", 9.75, {true, false}, 8},
    {"Times New Roman", 15.75, {true, false}, 0},
    {"Fixedsys", 9, {}, 8},
}};

UniqueFont CreateFace(const std::wstring& face, int height, FontLook look, int width = 0) {
  return UniqueFont(CreateFontW(height, width, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                look.underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

struct Given {
  std::wstring face;
  TEXTMETRICW metrics;
};

// The face and metrics the font mapper gave for a font.
Given Inspect(HFONT font) {
  Given given{};
  const WindowDc screen(nullptr);
  const Selected selected(screen.get(), font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen.get(), LF_FACESIZE, face);
  GetTextMetricsW(screen.get(), &given.metrics);
  given.face = face;
  return given;
}

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool Installed(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  const WindowDc screen(nullptr);
  EnumFontFamiliesExW(screen.get(), &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::wstring ScalableFaceFor(const std::wstring& face) {
  if (face == L"Fixedsys") return L"Courier New";
  return Installed(L"Microsoft Sans Serif") ? L"Microsoft Sans Serif" : L"Arial";
}

// A bitmap face where it holds a strike of the height asked; else the
// scalable face in its place, at the bitmap face's width scaled.
UniqueFont MakeFont(const FontDesign& design, int dpi) {
  const int height = FontHeightForPoints(design.points, dpi);
  const std::wstring face = Wide(design.face);
  UniqueFont font = CreateFace(face, height, design.look);
  if (design.designWidth == 0) return font;
  const Given given = Inspect(font.get());
  const bool exact = lstrcmpiW(given.face.c_str(), face.c_str()) == 0 &&
                     given.metrics.tmHeight - given.metrics.tmInternalLeading == -height;
  if (exact) return font;
  return CreateFace(ScalableFaceFor(face), height, design.look,
                    MulDiv(design.designWidth, dpi, 96));
}
}  // namespace

FormFonts::FormFonts(int dpi) {
  for (std::size_t i = 1; i < kDesigns.size(); ++i) {
    fonts[i] = MakeFont(kDesigns[i], dpi);
  }
}

HFONT FormFonts::Get(FontRole role) const { return fonts[static_cast<std::size_t>(role)].get(); }
