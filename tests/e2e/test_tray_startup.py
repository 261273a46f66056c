"""The tray program's start and end: settings bootstrap, one copy per folder, stale signal
files, the Startup requests, the icon picture, and the ways it ends."""

import shutil
import time

import pytest

from tray import (folder_with_stub_companion, read_log, settings_text, stub_program, tray_folder,
                  write_lines)
from wine import BUILD, DRIVE_C, wait_for, win_path

SW_SHOWNORMAL = "1"
SW_SHOWMINIMIZED = "2"


def companion_requests(folder):
    return read_log(folder / "Caddel.exe.log")


def requests_after_start(folder):
    """The companion's requests once the "Start" request has come, which follows the icon."""
    wait_for(lambda: companion_requests(folder))
    return companion_requests(folder)


def companion_shows(folder):
    return read_log(folder / "Caddel.exe.show")


def quoted_companion(folder):
    return f'"{win_path(folder / "Caddel.exe")}"'


def own_path_lowered(folder):
    return win_path(folder / "Vantrel").lower()


def seconds_to_icon(start_tray, folder):
    began = time.monotonic()
    tray = start_tray(folder)
    tray.icon()
    return tray, time.monotonic() - began


def seconds_to_icon_with_settings(start_tray):
    with_settings = tray_folder("with-settings")
    write_lines(with_settings / "Vantrel.ini", *settings_text())
    tray, seconds = seconds_to_icon(start_tray, with_settings)
    tray.stop()
    assert tray.no_icon_left()
    return seconds


def test_first_start_makes_the_settings_waits_and_builds_the_menu(start_tray):
    before = seconds_to_icon_with_settings(start_tray)
    folder = tray_folder("first-start")
    tray, first = seconds_to_icon(start_tray, folder)
    settings = (folder / "Vantrel.ini").read_bytes()
    assert settings.startswith(b"[Caption]\r\n1=C:\\ Drive\r\n")
    menu = tray.open_menu()
    assert [i.caption for i in menu[:2]] == ["1. C:\\ Drive", "2. Not Set"]
    assert menu[0].checked and menu[0].enabled and not menu[1].enabled
    tray.dismiss_menu()
    tray.stop()
    assert tray.no_icon_left()

    # A start with settings timed before and after, as the machine can slow a single one;
    # the one-second wait lies between half a second and one and a half. Beyond it the first
    # start takes the companion's two starts: 0.17 s in each of 4 runs here, 0.25 s in a
    # whole test run, so the bound leaves half a second for them.
    baseline = min(before, seconds_to_icon_with_settings(start_tray))
    assert 0.4 <= first - baseline <= 2.0, (before, baseline, first)


def test_without_settings_or_companion_reports_once_and_ends_without_icon(start_tray, driver):
    folder = tray_folder("no-companion", caddel=False)
    tray = start_tray(folder)
    box = tray.message(answer=1)
    assert box is not None, "no message"
    assert box["title"] == "File missing"
    assert box["text"] == "Caddel.exe is missing from the program folder. Cannot continue."
    assert box["icon"] == "hand" and box["buttons"] == "1"
    assert tray.wait_end() == 0
    assert tray.no_icon_left()
    assert not (folder / "Vantrel.ini").exists()


def test_a_second_copy_from_the_same_folder_ends_silently(start_tray):
    folder = folder_with_stub_companion("second-copy")
    first = start_tray(folder)
    first.icon()
    second = start_tray(folder, places=(first.windir, first.temp))
    assert second.wait_end() == 0
    assert second.message(timeout_ms=500) is None
    assert len(first.icons()) == 1
    assert len(requests_after_start(folder)) == 1
    assert first.process.running()


def test_copies_in_two_folders_run_side_by_side_with_their_own_pictures(start_tray):
    one = folder_with_stub_companion("side-one", icon="3")
    two = folder_with_stub_companion("side-two", icon="1")
    first = start_tray(one)
    first.icon()
    second = start_tray(two)
    assert len(second.icon() and first.icons()) == 2
    assert first.picture(0) == 104
    assert second.picture(1) == 102
    assert requests_after_start(one) == [f"{quoted_companion(one)} Start{own_path_lowered(one)}"]
    assert requests_after_start(two) == [f"{quoted_companion(two)} Start{own_path_lowered(two)}"]


def long_program_folder(last):
    """A ProgramFolder of 245 characters ending in the given one: the program's path, 257
    characters, just fits the classic limit of 260."""
    base = DRIVE_C / "e2e" / "long-folders"
    start = win_path(base) + "\\Vantrel by Kelm "
    folder = base / ("Vantrel by Kelm " + "x" * (245 - len(start) - 1) + last)
    assert len(win_path(folder)) == 245
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    shutil.copy2(BUILD / "tray" / "Vantrel.exe", folder)
    stub_program(folder / "Caddel.exe")
    write_lines(folder / "Vantrel.ini", *settings_text())
    return folder


def test_copies_in_two_long_folders_differing_in_the_last_character_run_side_by_side(start_tray):
    one, two = long_program_folder("1"), long_program_folder("2")
    first = start_tray(one)
    first.icon()
    second = start_tray(two)
    assert second.message(timeout_ms=500) is None
    assert len(second.icon() and first.icons()) == 2
    assert first.process.running() and second.process.running()
    # The same folder once more is a second copy, which ends silently.
    third = start_tray(one, places=(first.windir, first.temp))
    assert third.wait_end() == 0
    assert third.message(timeout_ms=500) is None
    assert len(first.icons()) == 2


def test_the_icon_comes_back_with_its_picture_when_the_taskbar_is_recreated(start_tray):
    folder = folder_with_stub_companion("taskbar-created", icon="2")
    tray = start_tray(folder)
    assert tray.picture() == 103
    tray.remove_icon_from_outside()
    assert tray.no_icon_left(), "the icon was not removed from outside"
    assert tray.process.running()
    tray.driver.broadcast("TaskbarCreated")  # what a restarted Explorer tells every window
    assert tray.picture() == 103
    # The icon is the program's own again: its clicks reach the program.
    assert [i.caption for i in tray.open_menu()[:2]] == ["1. C:\\ Drive", "2. Not Set"]


def test_every_start_asks_for_the_startup_shortcut_minimized(start_tray):
    folder = folder_with_stub_companion("start-request")
    start_tray(folder).icon()
    # The companion's path has blanks, so it is quoted; the rest is as sent.
    assert requests_after_start(folder) == [
        f"{quoted_companion(folder)} Startc:\\e2e\\start-request\\vantrel by kelm\\vantrel"
    ]
    assert companion_shows(folder) == [SW_SHOWMINIMIZED]


def test_stale_signals_go_at_start_and_the_browser_choice_stays(start_tray):
    folder = folder_with_stub_companion("stale-signals")
    browser = folder.parent / "Browse" / "browse.exe"
    stub_program(browser)
    write_lines(folder / "NewIcon", "2")
    (folder / "Amended").write_bytes(b"")
    (folder / "KillTimer").write_bytes(b"")
    write_lines(folder / "Browser.txt", win_path(browser))
    (folder / "Quotes").write_bytes(b"")
    tray = start_tray(folder)
    assert tray.picture() == 101
    for gone in ("NewIcon", "Amended", "KillTimer"):
        assert not (folder / gone).exists(), gone
    assert (folder / "Browser.txt").exists() and (folder / "Quotes").exists()


@pytest.mark.parametrize("value, picture", [(None, 101), ("2", 103), ("3", 104), ("4", 101), ("x", 101)])
def test_the_icon_setting_picks_the_picture(start_tray, value, picture):
    folder = folder_with_stub_companion(f"picture-{value}", icon=value)
    assert start_tray(folder).picture() == picture


def make_system_folders(temp, keep_one_full=True):
    names = ["Control Panel.{21EC2020-3AEA-1069-A2DD-08002B30309D}",
             "Printers.{2227A280-3AEA-1069-A2DE-08002B30309D}",
             "Dial-Up Networking.{992CFFA0-F557-101A-88EC-00DD010CCC48}",
             "Recycle Bin.{645FF040-5081-101B-9F08-00AA002F954E}"]
    for name in names:
        (temp / name).mkdir()
    if keep_one_full:
        (temp / names[1] / "kept.txt").write_bytes(b"x")
    return names


def test_close_program_ends_the_startup_shortcut_icon_and_temporary_folders(start_tray):
    folder = folder_with_stub_companion("close-program")
    tray = start_tray(folder)
    names = make_system_folders(tray.temp)
    for name in ("Amended", "KillTimer"):
        (folder / name).write_bytes(b"")
    tray.open_menu()
    # Created after the menu opened, so the callback did not pick them up.
    for name in ("NewIcon", "Quotes"):
        (folder / name).write_bytes(b"")
    tray.choose("Close Program")
    assert tray.wait_end() == 0
    assert tray.no_icon_left()
    # The start's own "Start" request may be logged after it on a loaded machine: each
    # request is a process of its own.
    end_it = f"{quoted_companion(folder)} EndIt{own_path_lowered(folder)}"
    assert wait_for(lambda: end_it in companion_requests(folder)), companion_requests(folder)
    assert set(companion_shows(folder)) == {SW_SHOWMINIMIZED}
    assert [n for n in names if (tray.temp / n).exists()] == [names[1]]
    assert not (folder / "Amended").exists() and not (folder / "KillTimer").exists()
    assert (folder / "NewIcon").exists() and (folder / "Quotes").exists()


def test_ended_from_outside_it_tidies_up_but_keeps_the_startup_shortcut(start_tray):
    folder = folder_with_stub_companion("closed-from-outside")
    tray = start_tray(folder)
    tray.icon()
    names = make_system_folders(tray.temp, keep_one_full=False)
    (folder / "KillTimer").write_bytes(b"")
    tray.stop()
    assert not tray.process.running()
    assert tray.no_icon_left()
    assert [r for r in companion_requests(folder) if " EndIt" in r] == []
    assert not any((tray.temp / n).exists() for n in names)
    assert not (folder / "KillTimer").exists()
