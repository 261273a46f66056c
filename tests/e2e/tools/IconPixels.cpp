// iconpixels.exe PROGRAM NAME SIZE...: loads the icon group NAME of PROGRAM
// at each SIZE in px, as the programs load their own, and writes what the
// system made of each frame to stdout, one after another: the colour bitmap
// in BGRA, then the mask, one byte (0 or 1) a pixel, both top row first.
// Fails when an icon of SIZE px does not come.
#include "ToolSupport.h"

namespace {

using UniqueBitmap = Unique<GdiTraits<HBITMAP>>;

// A bitmap of size x size as 32-bit pixels, top row first.
std::string Bits(HBITMAP bitmap, int size) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  std::string bits(static_cast<size_t>(size) * size * 4, '\0');
  const WindowDc screen(nullptr);
  if (GetDIBits(screen.get(), bitmap, 0, size, bits.data(), &info, DIB_RGB_COLORS) != size) {
    throw NotFound("cannot read a bitmap of the icon");
  }
  return bits;
}

int SideOf(HBITMAP bitmap) {
  BITMAP shape{};
  GetObjectW(bitmap, sizeof shape, &shape);
  return shape.bmWidth == shape.bmHeight ? shape.bmWidth : -1;
}

std::string IconPixels(const std::string& program, const std::string& name, int size) {
  const UniqueLibrary module(LoadLibraryExW(
      Wide(program).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) throw NotFound("cannot open " + program);
  const UniqueIcon icon(static_cast<HICON>(
      LoadImageW(module.get(), MAKEINTRESOURCEW(ParseNumber(name)), IMAGE_ICON, size, size, 0)));
  ICONINFO parts{};
  if (!icon || !GetIconInfo(icon.get(), &parts)) throw NotFound("no icon " + name);
  const UniqueBitmap colour(parts.hbmColor);
  const UniqueBitmap mask(parts.hbmMask);
  if (!colour || SideOf(colour.get()) != size || SideOf(mask.get()) != size) {
    throw NotFound("icon " + name + " is not a colour icon of " + std::to_string(size) + " px");
  }
  std::string out = Bits(colour.get(), size);
  const std::string maskBits = Bits(mask.get(), size);
  for (size_t i = 0; i < maskBits.size(); i += 4) out += maskBits[i] ? '\1' : '\0';
  return out;
}

}  // namespace

int main() {
  UseBinaryOutput();
  Utf8Arguments arguments;
  try {
    Args args(arguments.argc(), arguments.argv(), 1, {});
    const std::string program = args.Next("program");
    const std::string name = args.Next("name");
    const std::vector<std::string> sizes = args.Rest();
    if (sizes.empty()) throw UsageError("missing size");
    for (const std::string& size : sizes) {
      const std::string pixels = IconPixels(program, name, static_cast<int>(ParseNumber(size)));
      std::fwrite(pixels.data(), 1, pixels.size(), stdout);
    }
    return kExitDone;
  } catch (const UsageError& error) {
    std::fprintf(stderr, "iconpixels: %s\nusage: iconpixels PROGRAM NAME SIZE...\n", error.what());
    return kExitUsage;
  } catch (const NotFound& error) {
    std::fprintf(stderr, "iconpixels: %s\n", error.what());
    return kExitNotFound;
  }
}
