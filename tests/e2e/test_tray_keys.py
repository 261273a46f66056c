"""The menu from the keyboard and from another process: the menu key of the settings, the
keys of the focused icon as the shell reports them, and "Vantrel.exe /Menu"."""

import shutil
import subprocess
import tempfile
from pathlib import Path

import pytest

import xdotool
from test_tray_open import favourite_folder, logged
from test_tray_startup import (companion_requests, own_path_lowered, quoted_companion,
                               requests_after_start)
from tray import read_log, settings_text, write_lines
from wine import BUILD, TOOLS, Launched, wait_for, win_path, wine

NIN_SELECT, NIN_KEYSELECT, WM_CONTEXTMENU, WM_MOUSEMOVE = 0x400, 0x401, 0x7B, 0x200
WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP = 0x201, 0x202, 0x204, 0x205
MOD_ALT, MOD_CONTROL = 1, 2


def tool(name: str):
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / name, TOOLS / name)
    return TOOLS / name


def with_menu_key(folder, favourite, key: str):
    """The favourite folder's settings with a menu key in "Options"."""
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Mine"] + ["Not Set"] * 6,
        paths=["C:\\", win_path(favourite)] + [""] * 6, default="2"), "", "[Options]",
        f"MenuKey={key}")


@pytest.fixture
def keyboard_focus(driver, start_tray):
    """A key reaches Wine only through a window that has the keyboard's focus, as some window
    always has for a user: Wine's tray window is given it, by a click on its caption."""

    def give(tray):
        left, top, right, _ = driver.rect(tray.tray_window(timeout_ms=5000))
        xdotool.click(((left + right) // 2, top + 8))

    return give


def no_menu(tray, wait_ms=1500) -> bool:
    return tray.read_menus(wait_ms) is None


def reloaded(tray):
    """Has the tray program reload its settings as a mouse move over its icon does after
    the companion's "Amended"."""
    (tray.folder / "Amended").write_bytes(b"")
    tray.point_at()
    if wait_for(lambda: not (tray.folder / "Amended").exists(), timeout=5):
        return
    # Measured in two runs of this file: 3 of about 16 real pointer moves made just after a
    # menu closed gave no reload within 5 s, and each time the same move sent as the icon's
    # callback (as the shell sends it) reloaded at once: Wine's tray posted nothing for the
    # real move. The program's own answer is not retried: the callback must reload.
    send_events(tray, WM_MOUSEMOVE)
    assert wait_for(lambda: not (tray.folder / "Amended").exists(), timeout=5), "no reload"


def explorer_log(tray):
    return tray.windir / "explorer.exe.log"


def test_the_menu_key_pops_up_the_menu_and_a_choice_opens_the_folder(start_tray, keyboard_focus):
    folder, favourite = favourite_folder("key-menu")
    with_menu_key(folder, favourite, "Ctrl+Alt+F")
    tray = start_tray(folder)
    tray.icon()
    assert tray.message(timeout_ms=500) is None, "a sound key is said to be unusable"
    keyboard_focus(tray)
    xdotool.key("ctrl+alt+f")
    menus = tray.read_menus()
    assert menus, "the menu key popped up no menu"
    # Opened as from the keyboard: its first entry is selected.
    assert menus[0][0].caption == "1. C:\\ Drive" and menus[0][0].highlighted
    assert [i.caption for i in menus[0] if i.highlighted] == ["1. C:\\ Drive"]
    tray.choose("2. Mine")
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]


def test_a_menu_dismissed_from_the_menu_key_gives_the_window_in_front_back(start_tray, keyboard_focus):
    folder, favourite = favourite_folder("key-dismissed")
    with_menu_key(folder, favourite, "Ctrl+Alt+F")
    tray = start_tray(folder)
    tray.icon()
    keyboard_focus(tray)
    front = tray.driver.foreground()
    assert front == tray.tray_window()
    xdotool.key("ctrl+alt+f")
    assert tray.read_menus(), "the menu key popped up no menu"
    tray.dismiss_menu()
    assert wait_for(lambda: tray.driver.foreground() == front, timeout=3), \
        "the window in front before the menu did not get the front back"


def test_a_reload_after_amended_moves_the_menu_to_the_new_key(start_tray, keyboard_focus):
    folder, favourite = favourite_folder("key-moves")
    with_menu_key(folder, favourite, "Ctrl+Alt+F")
    tray = start_tray(folder)
    tray.icon()
    with_menu_key(folder, favourite, "  shift+WIN+f7 ")
    reloaded(tray)
    keyboard_focus(tray)
    xdotool.key("ctrl+alt+f")
    assert no_menu(tray), "the old key still pops up the menu"
    xdotool.key("shift+super+F7")
    assert tray.read_menus(), "the new key pops up no menu"
    tray.dismiss_menu()
    # Emptied: no key at all, and nothing said.
    with_menu_key(folder, favourite, "")
    reloaded(tray)
    assert tray.message(timeout_ms=500) is None
    xdotool.key("shift+super+F7")
    assert no_menu(tray), "an emptied key still pops up the menu"


SCREEN = (0, 0, 1024, 768)  # the harness's Xvfb screen
LONG_KEY = "Ctrl+Alt+" + "Q" * 991  # 1,000 characters


@pytest.mark.parametrize("value, quoted, why", [
    ("Ctrl+Alt+F", "Ctrl+Alt+F", "another program holds it."),
    ("Ctrl+Alt+", "Ctrl+Alt+", "it does not name a key."),
    ("Ctrl+Ctrl+F", "Ctrl+Ctrl+F", "it does not name a key."),
    ("Shift+F", "Shift+F", "it does not name a key."),
    # Quoted whole, this one made a one-line box 6,000 px wide.
    (LONG_KEY, LONG_KEY[:40] + "...", "it does not name a key."),
])
def test_a_key_that_cannot_be_used_is_said_once_and_the_program_runs_on(start_tray, driver, value,
                                                                        quoted, why):
    holder = None
    if "holds" in why:
        # Another program took the key first.
        said = tempfile.NamedTemporaryFile()
        holder = subprocess.Popen(["wine", str(tool("holdkey.exe")), str(MOD_ALT | MOD_CONTROL),
                                   str(ord("F")), "60"], stdout=said, stderr=subprocess.DEVNULL)
        assert wait_for(lambda: Path(said.name).read_bytes().strip() == b"held", timeout=15), \
            "holdkey could not take the key"
    try:
        folder, favourite = favourite_folder(f"key-unusable-{len(value)}-{len(why)}")
        with_menu_key(folder, favourite, value)
        tray = start_tray(folder)
        message = tray.message(answer=None)
        assert message is not None, "nothing said of an unusable key"
        box = message["hwnd"]
        left, top, right, bottom = driver.rect(box)
        texts = [c for c in driver.controls(box) if c["id"] == 0xFFFF]
        assert texts, driver.controls(box)
        for l, t, r, b in [(left, top, right, bottom)] + [c["rect"] for c in texts]:
            assert SCREEN[0] <= l < r <= SCREEN[2] and SCREEN[1] <= t < b <= SCREEN[3], \
                (driver.shot(box, "menu-key-message"), (l, t, r, b))
        assert tray.message() is not None
        assert message["text"] == (f'"{quoted}" cannot be used as the menu key: {why}\\r\\n'
                                   "The program runs on without a menu key.")
        assert message["title"] == "Vantrel by Kelm" and message["icon"] == "exclamation"
        # The program runs on, its menu by the mouse as ever, and says it only once.
        tray.icon()
        assert tray.open_menu()
        tray.dismiss_menu()
        reloaded(tray)
        assert tray.message(timeout_ms=1500) is None, "the same value was said again"
        assert tray.process.running()
    finally:
        if holder:
            holder.kill()
            holder.wait(timeout=10)


def test_a_key_another_program_held_is_taken_at_the_reload_once_it_is_let_go(
        start_tray, keyboard_focus):
    said = tempfile.NamedTemporaryFile()
    holder = subprocess.Popen(["wine", str(tool("holdkey.exe")), str(MOD_ALT | MOD_CONTROL),
                               str(ord("F")), "60"], stdout=said, stderr=subprocess.DEVNULL)
    try:
        assert wait_for(lambda: Path(said.name).read_bytes().strip() == b"held", timeout=15), \
            "holdkey could not take the key"
        folder, favourite = favourite_folder("key-held-then-free")
        with_menu_key(folder, favourite, "Ctrl+Alt+F")
        tray = start_tray(folder)
        message = tray.message()
        assert message and "another program holds it." in message["text"], message
    finally:
        holder.kill()
        holder.wait(timeout=10)
    tray.icon()
    reloaded(tray)
    assert tray.message(timeout_ms=1500) is None, "the same value was said again"
    keyboard_focus(tray)
    xdotool.key("ctrl+alt+f")
    menus = tray.read_menus()
    assert menus and menus[0][0].caption == "1. C:\\ Drive", "the key let go is not taken"
    tray.dismiss_menu()


def test_menu_with_a_running_copy_pops_up_its_menu_and_ends(start_tray):
    folder, favourite = favourite_folder("menu-running")
    tray = start_tray(folder)
    tray.icon()
    wait_for(lambda: companion_requests(folder), timeout=5)
    requests = companion_requests(folder)
    before = sorted((p.name, p.stat().st_mtime_ns) for p in folder.iterdir())
    exe = win_path(folder / "Vantrel.exe")
    asking = Launched(exe, f"{exe} /Menu", env={"windir": win_path(tray.windir)})
    assert asking.wait(timeout=10) == 0, "the asking copy did not end at once"
    menus = tray.read_menus()
    assert menus and menus[0][1].caption == "2. Mine"
    assert len(tray.icons()) == 1
    # No request of its own, no file touched.
    assert companion_requests(folder) == requests
    assert sorted((p.name, p.stat().st_mtime_ns) for p in folder.iterdir()) == before
    tray.choose("2. Mine")
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]


def test_menu_without_a_running_copy_starts_and_pops_up_the_menu(start_tray):
    folder, _ = favourite_folder("menu-first")
    tray = start_tray(folder, arguments="/menu")
    tray.icon()
    menus = tray.read_menus()
    assert menus and menus[0][0].caption == "1. C:\\ Drive"
    tray.dismiss_menu()
    # Then it runs as ever: a right click, and the Startup request.
    assert tray.open_menu()
    assert requests_after_start(folder) == [f"{quoted_companion(folder)} Start{own_path_lowered(folder)}"]


def send_events(tray, *events):
    assert wine([tool("trayevent.exe"), tray.hidden_window(), *map(hex, events)]).returncode == 0


@pytest.mark.parametrize("event", [NIN_KEYSELECT, NIN_SELECT])
def test_enter_or_space_on_the_focused_icon_opens_the_default(start_tray, event):
    folder, favourite = favourite_folder(f"icon-enter-{event:x}")
    tray = start_tray(folder)
    tray.icon()
    send_events(tray, event)
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    assert no_menu(tray, 500)


def test_the_applications_key_pops_up_the_menu_and_escape_closes_it(start_tray):
    folder, _ = favourite_folder("icon-apps")
    tray = start_tray(folder)
    tray.icon()
    send_events(tray, WM_CONTEXTMENU)
    menus = tray.read_menus()
    assert menus, "no menu for the Applications key"
    assert [i.caption for i in menus[0] if i.highlighted] == ["1. C:\\ Drive"]
    tray.dismiss_menu()
    assert no_menu(tray, 1000)
    assert read_log(explorer_log(tray)) == []


def test_what_the_shell_adds_after_a_mouse_button_does_nothing_more(start_tray):
    """A click as the shell reports it to a version 3 icon: the press acts once; the select
    and context menu after the releases do not act again."""
    folder, favourite = favourite_folder("icon-echo")
    tray = start_tray(folder)
    tray.icon()
    send_events(tray, WM_LBUTTONDOWN, WM_LBUTTONUP, NIN_SELECT)
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    send_events(tray, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU)
    menus = tray.read_menus()
    assert menus and not any(i.highlighted for i in menus[0]), "a mouse menu opened as from keys"
    tray.dismiss_menu()
    assert no_menu(tray, 1000), "a second menu popped up"
