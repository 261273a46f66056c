"""The shell's icons in the menu's entries, switched on by hand with [Options] Icons=On: every
entry naming a folder, drive, system folder or file shows its icon, drawn by the program as a
menu that is not themed (Wine's) needs; the commands show none."""

import subprocess

import pytest

from test_tray_files import files_tree
from test_tray_subfolders import menu_with
from wine import wait_for

COMMANDS = ["Normal Mode", "Explore Mode", "Refresh Menu", "Configuration ...", "About",
            "Read Me", "Close Program"]


def pictures(items):
    return {item.caption: item.picture for item in items if item.kind != "separator"}


def colours(shot, rect):
    """The colours of a part of a screenshot, most used first: (count, "#RRGGBB")."""
    left, top, right, bottom = rect
    out = subprocess.run(["/usr/bin/convert", str(shot), "-crop",
                          f"{right - left}x{bottom - top}+{left}+{top}", "+repage", "-format", "%c",
                          "histogram:info:-"], capture_output=True, text=True, timeout=30).stdout
    found = []
    for line in out.splitlines():
        count, _, rest = line.strip().partition(":")
        hex_colour = next((w for w in rest.split() if w.startswith("#")), None)
        if count.strip().isdigit() and hex_colour:
            found.append((int(count), hex_colour[:7].upper()))
    return sorted(found, reverse=True)


def test_entries_naming_what_has_an_icon_show_it_and_commands_none(start_tray, driver):
    folder, docs, _ = files_tree("icons-menu", ("Files=On", "Icons=On"))
    tray = start_tray(folder)
    top = tray.open_menu()
    shown = pictures(top)
    assert shown["1. Docs"] == "drawn" and shown["2. Long"] == "drawn"
    assert all(shown[f"{i}. Not Set"] == "-" for i in range(3, 9)), shown
    assert [shown[c] for c in COMMANDS] == ["-"] * len(COMMANDS), shown
    drives = pictures(next(i for i in top if i.caption == "Drives").children)
    assert set(drives.values()) == {"drawn"}, drives
    system = pictures(next(i for i in top if i.caption == "System Folders").children)
    assert set(system.values()) == {"drawn"}, system

    tray.choose("1. Docs")
    menu = menu_with(tray, "Sub 2")
    inside = pictures(menu)
    assert inside.pop("Open") == "-"
    assert set(inside.values()) == {"drawn"}, inside

    # Drawn as they look: each entry's icon is there, in colour, and no black square.
    assert wait_for(lambda: all(colours(driver.shot("0", "icons-check"), _icon_area(i))[0][1] !=
                                "#000000" for i in menu[2:6]), timeout=5)
    shot = driver.shot("0", "tray-menu-icons")
    # The menus, for the README.
    right, bottom = max(i.rect[2] for i in menu) + 12, top[-1].rect[3] + 12
    subprocess.run(["/usr/bin/convert", str(shot), "-crop", f"{right}x{bottom}+0+0", "+repage",
                    str(shot.with_name("tray-files-icons.png"))], check=True, timeout=30)
    for item in menu[2:6]:
        found = colours(shot, _icon_area(item))
        assert len(found) > 3, (item.caption, found)
        black = sum(n for n, c in found if c == "#000000")
        assert black < sum(n for n, _ in found) / 3, (item.caption, found)
    tray.dismiss_menu()


def _icon_area(item):
    """Where a menu entry's picture is drawn: its left end, as high as the entry."""
    left, top, right, bottom = item.rect
    return left, top, left + (bottom - top) + 8, bottom


@pytest.mark.parametrize("value", ["off", "1", "", None])
def test_any_other_value_shows_no_icons(start_tray, value):
    options = ("Files=On",) + ((f"Icons={value}",) if value is not None else ())
    folder, _, _ = files_tree(f"icons-off-{value or 'none' if value is None else value or 'blank'}",
                              options)
    tray = start_tray(folder)
    top = tray.open_menu()
    assert set(pictures(top).values()) == {"-"}
    tray.choose("1. Docs")
    assert set(pictures(menu_with(tray, "Sub 2")).values()) == {"-"}
