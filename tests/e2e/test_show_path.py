"""The show-path window over the configuration window: what it shows, Remove, and Done."""

import time

import pytest

import xdotool
from config import (CMD_REMOVE, LBL_CHECK, LBL_FRIENDLY_NAME, SHOW_PATH, SHOW_PATH_CAPTION,
                    SP_DONE, SP_EXPLANATION, TXT_PATH, ConfigWindow, config_folder, mostly_white)
from tray import settings_text, write_lines
from wine import wait_for, win_path

YES, NO = 6, 7
TWIPS = 15


@pytest.fixture
def config(driver):
    """A configuration window over four rows: 1 the default on C:\\, 2 an existing folder,
    3 a missing folder, 4 none."""
    folder = config_folder("show-path")
    present = folder.parent / "Present Folder"
    present.mkdir()
    paths = ["C:\\", win_path(present).lower(), win_path(folder.parent / "Missing"), ""] + [""] * 4
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Present", "Missing", "Nothing"] + ["Not Set"] * 4, paths=paths))
    window = ConfigWindow(driver, folder)
    window.paths = paths
    yield window
    window.kill()


def open_show_path(driver, config):
    config.click(SHOW_PATH)
    window = driver.find(title=SHOW_PATH_CAPTION, pid=config.process.pid)
    assert window, "the show-path window did not open"
    return window


def rows(driver, window):
    controls = driver.controls_by_id(window)
    return [(controls[LBL_CHECK + i]["text"], controls[LBL_FRIENDLY_NAME + i]["text"],
             controls[TXT_PATH + i]["text"], controls[CMD_REMOVE + i]["enabled"]) for i in range(8)]


def faces(driver, window, i):
    """Which of the row's check label, name label and path box show the button face."""
    controls = {c["id"]: c["hwnd"] for c in driver.controls(window)}
    return [not mostly_white(driver, controls[cid + i])
            for cid in (LBL_CHECK, LBL_FRIENDLY_NAME, TXT_PATH)]


def test_shows_the_rows_as_they_stand_and_is_modal(driver, config):
    config.type_name(3, "Typed, not saved")
    window = open_show_path(driver, config)
    info = driver.info(window)
    left, top, right, bottom = map(int, info["rect"].split())
    assert right - left == 8055 // TWIPS and bottom - top >= 5295 // TWIPS
    done = driver.control(window, SP_DONE)
    assert done["rect"][3] < int(info["client"].split()[1]), "Done is not cut off"
    assert driver.info(config.window)["enabled"] == "0" and driver.info(config.window)["visible"] == "1"
    shown = rows(driver, window)
    assert shown[:4] == [
        ("X", "C:\\ Drive", "C:\\", False),  # the default row cannot be removed
        ("", "Present", config.paths[1].upper(), True),
        ("", "Missing", config.paths[2].upper(), True),  # missing, still removable
        ("", "Typed, not saved", "", False),
    ]
    assert [faces(driver, window, i) for i in range(4)] == [
        [False, False, False], [False, False, False], [True, True, True], [True, True, True]]
    controls = driver.controls_by_id(window)
    assert controls[SP_EXPLANATION]["text"] == (
        "Use this form to display, or remove, the path associated with its friendly name. "
        "No other changes can be made.")
    xdotool.move((0, 0))
    time.sleep(0.3)
    driver.shot(window, "show-path-window")
    driver.click(controls[SP_DONE]["hwnd"])
    assert driver.gone(window)
    assert wait_for(lambda: driver.info(config.window)["enabled"] == "1")


def test_remove_asks_then_clears_the_row_in_both_windows_and_done_saves_it(driver, config):
    window = open_show_path(driver, config)
    remove = {c["id"]: c["hwnd"] for c in driver.controls(window)}[CMD_REMOVE + 1]
    driver.click(remove)
    box = config.message(answer=NO)
    assert box["title"] == "Confirm path removal" and box["icon"] == "none"
    assert box["text"] == f"Remove path {config.paths[1]} ?"
    assert box["buttons"] == "6,7" and box["default"] == "7"
    assert rows(driver, window)[1][2] == config.paths[1].upper(), "No changes nothing"

    driver.click(remove)
    config.message(answer=YES)
    assert wait_for(lambda: rows(driver, window)[1] == ("", "Present", "", False))
    assert faces(driver, window, 1) == [True, True, True]
    driver.click({c["id"]: c["hwnd"] for c in driver.controls(window)}[SP_DONE])
    assert driver.gone(window)
    assert config.options()[1] == (False, False)
    assert config.name_colour(1) == "face"

    again = open_show_path(driver, config)  # built afresh from the rows
    assert rows(driver, again)[1] == ("", "Present", "", False)
    driver.click({c["id"]: c["hwnd"] for c in driver.controls(again)}[SP_DONE])
    assert driver.gone(again)
    assert config.done() == 0
    text = (config.folder / "Vantrel.ini").read_bytes()
    assert b"\r\n2=Present\r\n" in text and b"\r\n2=\r\n" in text.split(b"[Path]")[1]
    assert (config.folder / "Amended").exists()
