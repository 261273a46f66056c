"""The icons as the built programs carry them, read back with icoutils and as Wine loads them:
every picture at each size a display scale asks for, in 32 bits, drawn for that size, and made
by the icon script."""

import functools
import runpy
import shutil
import struct
import subprocess
import sys
from collections import Counter
from pathlib import Path

import pytest

from tray import PICTURE_COLOURS
from wine import BUILD, DRIVE_C, ROOT, win_path, wine

TRAY_SIZES = [16, 20, 24, 32, 40, 48, 64]
PROGRAM_SIZES = TRAY_SIZES + [256]
TRAY_PICTURES = {str(p): TRAY_SIZES for p in PICTURE_COLOURS}
# Each program's icon groups by resource name, with the sizes each must hold.
GROUPS = {
    "tray/Vantrel.exe": {"1": PROGRAM_SIZES, **TRAY_PICTURES},
    "companion/Caddel.exe": {"1": PROGRAM_SIZES, **TRAY_PICTURES},
    "installer/Welcome.exe": {"1": PROGRAM_SIZES},
    "installer/Uninstal.exe": {"1": PROGRAM_SIZES},
}
CRISP_BELOW = 48  # smaller frames are drawn on whole pixels, with no smoothing
COMMITTED = ["icons/Vantrel.ico", "icons/Tray101.ico", "icons/Tray102.ico", "icons/Tray103.ico",
             "icons/Tray104.ico", "installer/res/Welcome.ico", "installer/res/Uninstal.ico"]
# The file each program's icon 1 is built from; the tray pictures come from icons/Tray<name>.ico.
PROGRAM_ICONS = {"tray/Vantrel.exe": "icons/Vantrel.ico",
                 "companion/Caddel.exe": "icons/Vantrel.ico",
                 "installer/Welcome.exe": "installer/res/Welcome.ico",
                 "installer/Uninstal.exe": "installer/res/Uninstal.ico"}


def run(*args) -> str:
    return subprocess.run([str(a) for a in args], capture_output=True, text=True, check=True,
                          timeout=60).stdout


def names(program: Path, kind: int) -> list[str]:
    """The resource names of one type, as wrestool lists them."""
    listed = run("wrestool", "-l", "-t", kind, program)
    return [line.split("--name=")[1].split()[0].strip("'") for line in listed.splitlines()]


def group_icon(program: Path, name: str, into: Path) -> Path:
    """The icon group rebuilt as an .ico file from the program's resources."""
    ico = into / f"{program.stem}-{name}.ico"
    run("wrestool", "-x", "-t", 14, "-n", name, "-o", ico, program)
    return ico


def frame_list(ico: Path) -> list[tuple[int, int, int]]:
    """(width, height, bits per pixel) of every frame, as icotool -l reads them."""
    frames = []
    for line in run("icotool", "-l", ico).splitlines():
        fields = dict(f.lstrip("-").split("=") for f in line.split() if "=" in f)
        frames.append((int(fields["width"]), int(fields["height"]), int(fields["bit-depth"])))
    return frames


def frame_pixels(ico: Path, into: Path) -> dict[int, list[list[tuple]]]:
    """Every frame's rows of RGBA pixels, by width."""
    out = into / ico.stem
    out.mkdir()
    run("icotool", "-x", "-o", out, ico)
    frames = {}
    for png in out.iterdir():
        size = int(png.stem.rsplit("_", 1)[1].split("x")[0])
        raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                             check=True, timeout=60).stdout
        pixels = [tuple(raw[i:i + 4]) for i in range(0, len(raw), 4)]
        frames[size] = [pixels[y * size:(y + 1) * size] for y in range(size)]
    return frames


def frame_data(ico: bytes) -> dict[int, bytes]:
    """Each frame's stored image (DIB or PNG), by width, from the .ico's directory."""
    (count,) = struct.unpack_from("<H", ico, 4)
    frames = {}
    for i in range(count):
        width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        frames[width or 256] = ico[offset:offset + size]
    return frames


def luminance(pixel) -> int:
    return 299 * pixel[0] + 587 * pixel[1] + 114 * pixel[2]


def outline_faults(rows) -> list[str]:
    """Where a crisp frame is not closed by a whole edge: a pixel neither clear nor opaque,
    or, coming in from any side along a row or a column, a first pixel that is not darker
    than the picture's face (its most common colour)."""
    faults = [f"alpha {p[3]} at ({x},{y})" for y, row in enumerate(rows)
              for x, p in enumerate(row) if p[3] not in (0, 255)]
    face = Counter(p for row in rows for p in row if p[3] == 255).most_common(1)[0][0]
    lines = [("row", i, row) for i, row in enumerate(rows)]
    lines += [("column", i, list(column)) for i, column in enumerate(zip(*rows))]
    for kind, i, line in lines:
        for side in (line, line[::-1]):
            first = next((p for p in side if p[3]), None)
            if first and luminance(first) >= luminance(face):
                faults.append(f"{kind} {i} ends in {first}")
    return faults


@pytest.mark.parametrize("program", GROUPS)
def test_every_icon_group_holds_every_size_in_32_bits(program, tmp_path):
    built = BUILD / program
    expected = GROUPS[program]
    assert sorted(names(built, 14)) == sorted(expected)
    # No frame left over outside the groups.
    assert len(names(built, 3)) == sum(len(sizes) for sizes in expected.values())
    for name, sizes in expected.items():
        frames = frame_list(group_icon(built, name, tmp_path))
        assert sorted(frames) == sorted((s, s, 32) for s in sizes), name


@pytest.mark.parametrize("program", ["tray/Vantrel.exe", "installer/Welcome.exe",
                                     "installer/Uninstal.exe"])
def test_small_frames_are_drawn_whole_for_their_size(program, tmp_path):
    built = BUILD / program
    for name in names(built, 14):
        for size, rows in frame_pixels(group_icon(built, name, tmp_path), tmp_path).items():
            if size < CRISP_BELOW:
                assert outline_faults(rows) == [], (name, size)


def test_each_tray_picture_is_told_by_its_colour_at_every_size(tmp_path):
    """What the tray tests and the icon chooser's benchmark tell the pictures by: their
    front colour, the most of the four, at whichever size a scale loads."""
    colours = {p: tuple(bytes.fromhex(c)) for p, c in PICTURE_COLOURS.items()}
    for picture in PICTURE_COLOURS:
        ico = group_icon(BUILD / "tray/Vantrel.exe", str(picture), tmp_path)
        for size, rows in frame_pixels(ico, tmp_path).items():
            counts = Counter(p[:3] for row in rows for p in row if p[3] == 255)
            shown = {p: counts[c] for p, c in colours.items()}
            assert max(shown, key=shown.get) == picture and shown[picture] > 20, (size, shown)


def test_the_icon_script_makes_the_committed_icons_again(tmp_path):
    subprocess.run([sys.executable, ROOT / "scripts" / "make-icons.py", tmp_path], check=True,
                   timeout=300)
    made = sorted(p.relative_to(tmp_path).as_posix() for p in tmp_path.rglob("*.ico"))
    assert made == sorted(COMMITTED)
    for name in COMMITTED:
        assert (tmp_path / name).read_bytes() == (ROOT / name).read_bytes(), name
    # The programs carry the committed frames as they are.
    built = group_icon(BUILD / "installer/Uninstal.exe", "1", tmp_path)
    committed = ROOT / "installer" / "res" / "Uninstal.ico"
    assert frame_data(built.read_bytes()) == frame_data(committed.read_bytes())


@functools.cache
def drawn(ico: str, size: int) -> list[tuple]:
    """The icon script's pixels (RGBA) of one frame, top row first."""
    script = runpy.run_path(str(ROOT / "scripts" / "make-icons.py"))
    draw, _ = script["ICONS"][ico]
    return [p for row in draw(size).pixels for p in row]


@pytest.mark.parametrize("program", GROUPS)
def test_the_system_loads_every_frame_with_the_drawn_pixels(program):
    """Each frame as Wine loads it from the program at its own size, whichever a display
    scale or the icon chooser asks for: the script's colours and alpha, straight, and the mask
    set where the picture is clear and clear where it is opaque, as the raw frames carried it.
    (Wine sets the mask of a PNG frame's partly clear pixels, the raw frames cleared it.)"""
    folder = DRIVE_C / "e2e" / "icon-pixels"
    folder.mkdir(parents=True, exist_ok=True)
    tool = shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "iconpixels.exe", folder)
    copy = Path(shutil.copy2(BUILD / program, folder))
    for name, sizes in GROUPS[program].items():
        ico = PROGRAM_ICONS[program] if name == "1" else f"icons/Tray{name}.ico"
        loaded = wine([tool, win_path(copy), name, *sizes], timeout=60)
        assert loaded.returncode == 0, (name, loaded.returncode)
        out, at = loaded.stdout, 0
        for size in sizes:
            pixels = drawn(ico, size)
            colour, mask = out[at:at + 4 * len(pixels)], out[at + 4 * len(pixels):][:len(pixels)]
            at += 5 * len(pixels)
            assert colour == bytes(c for r, g, b, a in pixels for c in (b, g, r, a)), (name, size)
            whole = [(m, a) for m, (*_, a) in zip(mask, pixels) if a in (0, 255)]
            assert all(m == (a == 0) for m, a in whole), (name, size)
        assert at == len(out), name
