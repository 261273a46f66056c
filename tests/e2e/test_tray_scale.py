"""The tray picture after a change of display scale: told by WM_DPICHANGED that its monitor
now runs at 120 or 144 DPI, the tray program loads the picture's frame drawn for the new
small-icon size (20 or 24 px). Wine's tray draws every icon into its 16 px place, so the
frame on screen is told by which frame of the picture, shrunk the same way, it matches best."""

import shutil
import subprocess

import pytest

from test_icons import frame_pixels, group_icon
from tray import folder_with_stub_companion
from wine import BUILD, TOOLS, wait_for, wine

SHOWN = 16
SIZES = [16, 20, 24, 32, 40, 48]


def shown_icon(driver, icon) -> list[tuple]:
    """The icon's 16 px square as the screen shows it, and the colour around it."""
    png = driver.shot(icon, "tray-scale")
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True, timeout=30).stdout
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
    width = round(len(pixels) ** 0.5)  # the icon's square window
    edge = (width - SHOWN) // 2
    square = [pixels[(edge + y) * width + edge + x] for y in range(SHOWN) for x in range(SHOWN)]
    return square, pixels[0]


def shrunk(frame, background) -> list[tuple]:
    """A frame drawn over the background into 16 px, each pixel from its place's centre."""
    size = len(frame)
    def over(rgba):
        alpha = rgba[3] / 255
        return tuple(round(c * alpha + b * (1 - alpha)) for c, b in zip(rgba[:3], background))
    at = [(2 * i + 1) * size // (2 * SHOWN) for i in range(SHOWN)]
    return [over(frame[at[y]][at[x]]) for y in range(SHOWN) for x in range(SHOWN)]


def frame_shown(driver, icon, frames) -> int:
    """The size of the frame the screen shows: the one that misses the fewest pixels."""
    square, background = shown_icon(driver, icon)
    misses = {size: sum(a != b for a, b in zip(square, shrunk(frames[size], background)))
              for size in SIZES}
    return min(misses, key=misses.get)


@pytest.mark.parametrize("dpi, size", [(120, 20), (144, 24)])
def test_the_picture_is_loaded_again_at_the_new_small_icon_size(driver, start_tray, tmp_path,
                                                                dpi, size):
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "dpichange.exe", TOOLS / "dpichange.exe")
    tray = start_tray(folder_with_stub_companion(f"tray-scale-{dpi}"))
    icon = tray.icon()
    frames = frame_pixels(group_icon(BUILD / "tray/Vantrel.exe", str(tray.picture()), tmp_path),
                          tmp_path)
    assert wait_for(lambda: frame_shown(driver, icon, frames) == SHOWN), "96 DPI: not 16 px"
    assert wine([TOOLS / "dpichange.exe", tray.hidden_window(), dpi]).returncode == 0
    wait_for(lambda: frame_shown(driver, icon, frames) == size)
    shown = frame_shown(driver, icon, frames)
    assert shown == size, f"{dpi} DPI: the {shown} px frame, not {size} px"
