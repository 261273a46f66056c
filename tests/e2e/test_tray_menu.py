"""The pop-up menu as the user sees it, and the entries that change it or start the
companion: modes, Refresh Menu, changed settings, the configuration poll, About, Read Me."""

import subprocess
import time

import pytest

import xdotool
from test_tray_startup import companion_requests, companion_shows
from tray import folder_with_stub_companion, settings_text, tray_folder, write_lines
from wine import wait_for, win_path

SW_SHOWNORMAL = "1"


def shown(menu):
    """(caption, checked, enabled) of each entry; separators as "-"."""
    return [("-" if i.kind == "separator" else i.caption, i.checked, i.enabled) for i in menu]


def test_the_menu_holds_every_entry_in_order(start_tray):
    folder = folder_with_stub_companion("menu-entries")
    tray = start_tray(folder)
    menu = tray.open_menu()
    assert shown(menu) == [
        ("1. C:\\ Drive", True, True), ("2. Not Set", False, False), ("3. Not Set", False, False),
        ("4. Not Set", False, False), ("5. Not Set", False, False), ("6. Not Set", False, False),
        ("7. Not Set", False, False), ("8. Not Set", False, False), ("-", False, True),
        ("Drives", False, True), ("-", False, True), ("System Folders", False, True),
        ("-", False, True), ("Normal Mode", True, True), ("Explore Mode", False, True),
        ("Refresh Menu", False, True), ("Configuration ...", False, True), ("-", False, True),
        ("About", False, True), ("Read Me", False, True), ("-", False, True),
        ("Close Program", False, True),
    ]
    assert [i.caption for i in menu[9].children] == ["A:\\", "C:\\", "D:\\", "E:\\", "F:\\", "G:\\", "H:\\"]
    assert [i.caption for i in menu[11].children] == [
        "My Computer", "Control Panel", "Dial-Up Networking", "Printers", "Recycle Bin"]
    # The tray and its menu, for the README.
    screen = tray.driver.shot("0", "tray-menu")
    right, bottom = menu[-1].rect[2] + 12, menu[-1].rect[3] + 12
    subprocess.run(["/usr/bin/convert", str(screen), "-crop", f"{right}x{bottom}+0+0", "+repage",
                    str(screen)], check=True, timeout=30)


def test_names_paths_default_and_mode_come_from_the_settings(start_tray):
    folder = folder_with_stub_companion(
        "menu-settings",
        captions=["C:\\ Drive", "Tom & Jerry", "File", "", "Gone", "x" * 90, "Seven", "Eight"],
        paths=["C:\\", "  C:\\windows  ", "C:\\windows\\win.ini", "", "C:\\no such folder", "", "", ""],
        mode="Explore", default="5")
    menu = start_tray(folder).open_menu()
    assert shown(menu)[:8] == [
        ("1. C:\\ Drive", False, True), ("2. Tom && Jerry", False, True), ("3. File", False, True),
        ("4. ", False, False), ("5. Gone", True, False), ("6. " + "x" * 79, False, False),
        ("7. Seven", False, False), ("8. Eight", False, False)]
    assert shown(menu)[13:15] == [("Normal Mode", False, True), ("Explore Mode", True, True)]


def test_a_caption_of_100_kb_shows_cut_and_the_menu_fits_the_screen(start_tray):
    name = "".join(chr(ord("a") + i % 26) for i in range(100_000))
    folder = folder_with_stub_companion(
        "long-caption", captions=["C:\\ Drive", name] + ["Not Set"] * 6,
        paths=["C:\\", "C:\\windows"] + [""] * 6)
    menu = start_tray(folder).open_menu()
    assert shown(menu)[1] == ("2. " + name[:79], False, True)
    left, _, right, _ = menu[1].rect
    assert 0 <= left < right <= 1024, menu[1].rect


@pytest.mark.parametrize("choice, other, value", [("Explore Mode", "Normal Mode", "Explore"),
                                                  ("Normal Mode", "Explore Mode", "Normal")])
def test_a_mode_entry_writes_the_setting_which_survives_a_restart(start_tray, choice, other, value):
    folder = folder_with_stub_companion(f"mode-{value}", mode="Normal" if value == "Explore" else "Explore")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose(choice)
    assert f"ExplorerMode={value}\r\n".encode() in (folder / "Vantrel.ini").read_bytes()
    menu = {i.caption: i for i in tray.open_menu()}
    assert menu[choice].checked and not menu[other].checked
    tray.dismiss_menu()
    tray.stop()
    assert tray.no_icon_left()
    again = start_tray(folder, places=(tray.windir, tray.temp))
    menu = {i.caption: i for i in again.open_menu()}
    assert menu[choice].checked and not menu[other].checked


def test_refresh_menu_retests_the_folders_only(start_tray):
    base = folder_with_stub_companion("refresh").parent
    made, removed = base / "Made later", base / "Removed later"
    removed.mkdir()
    folder = base / "Vantrel by Kelm"
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["One", "Two", "Three"] + ["Not Set"] * 5,
        paths=["C:\\", win_path(base) + "\\Made later", win_path(removed)] + [""] * 5))
    tray = start_tray(folder)
    assert [i.enabled for i in tray.open_menu()[:3]] == [True, False, True]
    tray.dismiss_menu()
    made.mkdir()
    removed.rmdir()
    write_lines(folder / "Vantrel.ini", *settings_text(captions=["Changed"] * 8, default="2"))
    tray.open_menu()
    tray.choose("Refresh Menu")
    menu = tray.open_menu()
    assert shown(menu)[:3] == [("1. One", True, True), ("2. Two", False, True), ("3. Three", False, False)]


def test_changed_settings_show_at_the_next_mouse_event_after_a_second(start_tray):
    folder = folder_with_stub_companion("amended")
    tray = start_tray(folder)
    tray.icon()
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["First", "Second"] + ["Not Set"] * 6, paths=["C:\\", "C:\\windows"] + [""] * 6,
        mode="Explore", default="2"))
    (folder / "Amended").write_bytes(b"")
    time.sleep(1.5)
    assert (folder / "Amended").exists(), "picked up before any mouse event"
    began = time.monotonic()
    menu = tray.open_menu()
    assert time.monotonic() - began >= 0.5
    assert not (folder / "Amended").exists()
    assert shown(menu)[:2] == [("1. First", False, True), ("2. Second", True, True)]
    assert shown(menu)[13:15] == [("Normal Mode", False, True), ("Explore Mode", True, True)]


@pytest.mark.parametrize("entry, switch", [
    ("Configuration ...", "/Configuration"), ("About", "/About"), ("Read Me", "/Readme ")])
def test_companion_entries_start_it_with_their_switch(start_tray, entry, switch):
    folder = folder_with_stub_companion(f"companion-{switch.strip('/ ')}")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose(entry)
    expected = f'"{win_path(folder / "Caddel.exe")}" {switch}'
    if entry == "Read Me":
        expected += win_path(folder / "Readme.txt")
    assert wait_for(lambda: len(companion_requests(folder)) == 2)
    assert companion_requests(folder)[1] == expected
    assert companion_shows(folder)[1] == SW_SHOWNORMAL


@pytest.mark.parametrize("entry", ["Configuration ...", "About", "Read Me"])
def test_companion_entries_report_a_missing_companion(start_tray, entry):
    folder = tray_folder(f"missing-{entry[:5].strip()}", caddel=False)
    write_lines(folder / "Vantrel.ini", *settings_text())
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose(entry)
    box = tray.message(answer=1)
    assert box and (box["title"], box["text"], box["icon"]) == (
        "File missing", "Caddel.exe is missing from the program folder. Cannot continue.", "hand")
    assert tray.process.running() and tray.icons()


def test_read_me_opens_the_real_viewer(start_tray, driver):
    folder = tray_folder("real-readme")
    write_lines(folder / "Vantrel.ini", *settings_text())
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("Read Me")
    viewer = driver.find(title="Vantrel by Kelm - Read Me", timeout_ms=10000)
    assert viewer, "the read-me viewer did not open"
    driver.close(viewer)
    assert driver.gone(viewer)


def test_the_configuration_poll_changes_the_icon_until_killtimer(start_tray):
    folder = folder_with_stub_companion("poll")
    (folder / "KillTimer").write_bytes(b"")
    tray = start_tray(folder)
    assert tray.picture() == 101
    # Not polling yet: a new icon waits, unread.
    write_lines(folder / "NewIcon", "1")
    time.sleep(1.5)
    assert tray.picture() == 101 and (folder / "NewIcon").exists()

    (folder / "KillTimer").write_bytes(b"")
    tray.open_menu()
    tray.choose("Configuration ...")
    # Both stale files went before the poll began.
    assert wait_for(lambda: len(companion_requests(folder)) == 2)
    assert not (folder / "NewIcon").exists()
    write_lines(folder / "NewIcon", "2")
    assert wait_for(lambda: not (folder / "NewIcon").exists(), timeout=3)
    assert wait_for(lambda: tray.picture() == 103, timeout=2)
    write_lines(folder / "NewIcon", "no number")
    assert wait_for(lambda: not (folder / "NewIcon").exists(), timeout=3)
    assert tray.picture() == 103

    (folder / "KillTimer").write_bytes(b"")
    assert wait_for(lambda: not (folder / "KillTimer").exists(), timeout=3)
    write_lines(folder / "NewIcon", "3")
    time.sleep(2.5)
    assert (folder / "NewIcon").exists() and tray.picture() == 103


def test_a_click_elsewhere_closes_the_menu_and_a_right_click_opens_one_menu(start_tray):
    folder = folder_with_stub_companion("menu-elsewhere")
    tray = start_tray(folder)
    tray.open_menu()
    menu = tray.menu_window()
    xdotool.click((600, 500))
    assert tray.driver.gone(menu), "the menu stayed open"
    tray.click(3, double=True)
    menus = tray.read_menus()
    assert menus is not None and len(menus) == 1
