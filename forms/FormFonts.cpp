#include "FormFonts.h"

#include <string>

#include "Twips.h"
#include "Wide.h"

namespace {
struct FontSpec {
  const char* face;
  double points;
  FontLook look;
};

constexpr std::array<FontSpec, 7> kSpecs{{
    {nullptr, 0, {}},
    {"MS Sans Serif", 8.25, {}},
    {"MS Sans Serif", 8.25, {true, false}},
    {"MS Sans Serif", 8.25, {false, true}},
    {"MS Sans Serif", 9.75, {true, false}},
    {"Times New Roman", 15.75, {true, false}},
    {"Fixedsys", 9, {}},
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
  const HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  GetTextMetricsW(dc, &given.metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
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
  const HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

std::wstring ScalableFaceFor(const std::wstring& face) {
  if (face == L"Fixedsys") return L"Courier New";
  return Installed(L"Microsoft Sans Serif") ? L"Microsoft Sans Serif" : L"Arial";
}
}  // namespace

UniqueFont MakeFont(const char* face, double points, int dpi, FontLook look) {
  const int height = FontHeightForPoints(points, dpi);
  const std::wstring wide = Wide(face);
  UniqueFont font = CreateFace(wide, height, look);
  const Given given = Inspect(font.get());
  // A scalable face always gives the height asked; a bitmap face only where
  // it has a strike of that height.
  const bool exact = given.metrics.tmHeight - given.metrics.tmInternalLeading == -height;
  if (lstrcmpiW(given.face.c_str(), wide.c_str()) != 0 || exact) return font;
  // The scalable face takes the bitmap face's average width at 96 DPI, scaled:
  // the texts keep the room they were laid out for.
  const UniqueFont designed = CreateFace(wide, FontHeightForPoints(points, 96), look);
  const int width = MulDiv(Inspect(designed.get()).metrics.tmAveCharWidth, dpi, 96);
  return CreateFace(ScalableFaceFor(wide), height, look, width);
}

FormFonts::FormFonts(int dpi) {
  for (std::size_t i = 1; i < kSpecs.size(); ++i) {
    fonts[i] = MakeFont(kSpecs[i].face, kSpecs[i].points, dpi, kSpecs[i].look);
  }
}

HFONT FormFonts::Get(FontRole role) const { return fonts[static_cast<std::size_t>(role)].get(); }
