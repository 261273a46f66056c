"""The configuration window: loading, names, the default, Set Path, the lists, Refresh,
the help panel and Done, as a user meets them in the real Caddel.exe."""

import shutil
import time

import pytest

import xdotool
from companion import Companion
from config import (CHANGE_BROWSER, CHANGE_ICON, CMD_SET_PATH, DIRECTORIES, DONE, DRIVE, DUMMY,
                    FORM_TITLE, HELP, LBL_NUMBER, OPT_DEFAULT, REFRESH, SHOW_PATH, TXT_NAME,
                    config_folder)
from test_caddel_requests import DEFAULT_SETTINGS
from tray import settings_text, write_lines
from wine import wait_for, win_path

YES, NO, OK = 6, 7, 1
TWIPS = 15  # twips a pixel at 96 DPI


def settings_bytes(**settings) -> bytes:
    return "".join(line + "\r\n" for line in settings_text(**settings)).encode("cp1252")


def setting_lines(data: bytes) -> list[bytes]:
    """The lines of a settings file, each checked for its CR LF; Wine's profile writer
    drops the empty lines between sections, so they are left out."""
    assert data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""), data
    return [line for line in data.split(b"\r\n")[:-1] if line]


def assert_settings(folder, **settings):
    expected = setting_lines(settings_bytes(**settings))
    assert setting_lines((folder / "Vantrel.ini").read_bytes()) == expected


def folders(base, *names):
    """Real folders under base, as C:\\ paths."""
    made = []
    for name in names:
        (base / name).mkdir(parents=True, exist_ok=True)
        made.append(win_path(base / name))
    return made


# Loading ---------------------------------------------------------------------------------

def test_without_settings_the_defaults_are_written_and_shown(driver, open_config):
    folder = config_folder("config-new")
    config = open_config(folder)
    assert (folder / "Vantrel.ini").read_bytes() == DEFAULT_SETTINGS
    assert config.names() == ["C:\\ Drive"] + ["Not Set"] * 7
    assert config.options() == [(True, True)] + [(False, False)] * 7
    assert [config.name_colour(i) for i in (0, 1, 7)] == ["window", "face", "face"]
    controls = config.controls()
    assert controls[FORM_TITLE]["text"] == "Configuration Form -  Vantrel by Kelm"
    assert [controls[LBL_NUMBER + i]["text"] for i in range(8)] == [str(i + 1) for i in range(8)]
    assert all(controls[CMD_SET_PATH + i]["enabled"] for i in range(8))
    # 7530 by 5205 twips, centred, no control box.
    info = driver.info(config.window)
    left, top, right, bottom = map(int, info["rect"].split())
    assert (right - left, bottom - top) == (7530 // TWIPS, 5205 // TWIPS)
    assert abs((left + right) / 2 - 512) <= 1 and abs((top + bottom) / 2 - 384) <= 1
    assert not int(info["style"], 16) & 0x00080000, "WS_SYSMENU: a close box"
    # Row 1 is current: the lists stand on its folder, the root of C:.
    assert config.folder_items()[0].lower() == "c:\\"
    assert driver.items(config.handle(DRIVE))[0][driver.items(config.handle(DRIVE))[1]].startswith("c:")
    xdotool.move((0, 0))
    time.sleep(0.3)
    driver.shot(config.window, "config-window")


@pytest.mark.parametrize("stored, row, kept", [
    ("0", 0, "1"), ("9", 0, "1"), ("x", 0, "1"), ("", 0, "1"), ("2.5", 1, "2.5"), ("3", 2, "3"),
])
def test_a_stored_default_is_taken_or_rewritten(driver, open_config, stored, row, kept):
    folder = config_folder(f"config-default-{stored or 'empty'}")
    paths = folders(folder.parent, *[f"F{i}" for i in range(8)])
    write_lines(folder / "Vantrel.ini", *settings_text(paths=paths, default=stored))
    config = open_config(folder)
    assert [selected for selected, _ in config.options()] == [i == row for i in range(8)]
    assert_settings(folder, paths=paths, default=kept)
    assert config.folder_items()[-1] == f"F{row}", "the default row's folder is current"


def test_a_default_row_whose_folder_is_missing_stays_selected_and_row_1_is_current(
        driver, open_config):
    folder = config_folder("config-missing-default")
    first, = folders(folder.parent, "First Folder")
    paths = [first, "", win_path(folder.parent / "Gone")] + [""] * 5
    write_lines(folder / "Vantrel.ini", *settings_text(paths=paths, default="3"))
    config = open_config(folder)
    assert config.options()[:3] == [(False, True), (False, False), (True, False)]
    assert config.folder_items()[-1] == "First Folder"
    assert not (folder / "Amended").exists()


# Names and Done --------------------------------------------------------------------------

def test_done_without_a_change_writes_only_killtimer(driver, open_config):
    folder = config_folder("config-unchanged", captions=["  Padded  "] + ["Not Set"] * 7)
    before = (folder / "Vantrel.ini").read_bytes()
    config = open_config(folder)
    assert config.names()[0] == "Padded"
    config.mouse_click(TXT_NAME)  # focus alone is no change
    assert config.done() == 0
    assert (folder / "Vantrel.ini").read_bytes() == before
    assert (folder / "KillTimer").read_bytes() == b""
    assert not (folder / "Amended").exists()


def test_names_are_cut_to_twenty_and_typed_blanks_are_kept(driver, open_config):
    long_name = "A" * 19 + "BCDEF"
    folder = config_folder("config-names", captions=[long_name] + ["Not Set"] * 7)
    config = open_config(folder)
    assert config.names()[0] == "A" * 19 + "B"
    config.type_name(0, "XYZ", clear=False)  # a full box takes no 21st character
    assert config.names()[0] == "A" * 19 + "B"
    config.type_name(1, "  two  ")
    assert config.names()[1] == "  two  "
    assert config.done() == 0
    # The name goes to the profile call as typed; Wine's writer drops the blanks in front
    # of a value (Windows keeps them), the blanks behind stay on both.
    stored = "two  " if b"\r\n2=two  \r\n" in (folder / "Vantrel.ini").read_bytes() else "  two  "
    assert_settings(folder, captions=["A" * 19 + "B", stored] + ["Not Set"] * 6)
    assert (folder / "Amended").exists() and (folder / "KillTimer").exists()


def test_a_key_that_changes_no_text_counts_as_a_change(driver, open_config):
    folder = config_folder("config-key")
    config = open_config(folder)
    config.mouse_click(TXT_NAME + 3)
    driver.key(config.handle(TXT_NAME + 3), "LEFT")
    assert config.done() == 0
    assert (folder / "Amended").exists()
    assert_settings(folder)  # the same sixteen values


def test_choosing_a_default_writes_it_at_once_and_done_writes_all_keys(driver, open_config):
    folder = config_folder("config-choose")
    paths = ["C:\\"] + folders(folder.parent, "Two") + [""] * 6
    write_lines(folder / "Vantrel.ini", *settings_text(paths=paths))
    config = open_config(folder)
    config.mouse_click(OPT_DEFAULT + 1)
    assert wait_for(lambda: b"Default=2\r\n" in (folder / "Vantrel.ini").read_bytes())
    assert config.folder_items()[-1] == "Two", "the chosen row is current"
    # A disabled option cannot be chosen.
    config.mouse_click(OPT_DEFAULT + 5)
    time.sleep(0.3)
    assert [s for s, _ in config.options()] == [i == 1 for i in range(8)]
    assert config.done() == 0
    assert_settings(folder, paths=paths, default="2")  # paths as read: only Set Path upper-cases
    assert (folder / "Amended").exists()


# Set Path and the lists ------------------------------------------------------------------

def test_set_path_binds_the_opened_folder_not_the_highlighted_one(driver, open_config):
    folder = config_folder("config-set-path")
    base = folder.parent / "Pick"
    folders(base, "Inner", "Other")
    paths = [win_path(base)] + [""] * 7
    write_lines(folder / "Vantrel.ini", *settings_text(paths=paths))
    config = open_config(folder)
    items = config.folder_items()
    assert items[-3:] == ["Pick", "Inner", "Other"]
    config.open_folder("Inner")
    items = config.folder_items()
    assert items[-1] == "Inner", "opened: Inner is the last of the chain, without subfolders"
    config.open_folder("Pick")  # back up the chain
    driver.list_click(config.folder_list(), config.folder_items().index("Other"))  # highlight only
    config.type_name(2, "Third")
    config.click(CMD_SET_PATH + 2)
    box = config.message()
    assert box["title"] == "Confirm path..." and box["icon"] == "none"
    assert box["text"] == f"FRIENDLY NAME = Third\\r\\n\\r\\nPATH = {win_path(base)}"
    assert box["buttons"] == "6,7" and box["default"] == "7"
    driver.msgbox(pid=config.process.pid, answer=YES)
    assert wait_for(lambda: config.options()[2] == (False, True)), "row 3 available, not chosen"
    assert config.name_colour(2) == "window"
    assert config.done() == 0
    assert b"3=" + win_path(base).upper().encode() + b"\r\n" in (folder / "Vantrel.ini").read_bytes()


def test_set_path_on_a_drive_root_and_with_an_empty_name(driver, open_config):
    folder = config_folder("config-root")
    config = open_config(folder)  # the lists stand on C:\
    config.type_name(4, "")
    config.click(CMD_SET_PATH + 4)
    box = config.message(answer=YES)
    assert box["text"] == "FRIENDLY NAME = \\r\\n\\r\\nPATH = C:\\"
    assert config.done() == 0
    text = (folder / "Vantrel.ini").read_bytes()
    assert b"\r\n5=\r\n" in text.split(b"[Path]")[0] and b"\r\n5=C:\\\r\n" in text


def test_answering_no_changes_nothing(driver, open_config):
    folder = config_folder("config-no")
    config = open_config(folder)
    config.click(CMD_SET_PATH + 6)
    config.message(answer=NO)
    assert config.options()[6] == (False, False)
    assert config.done() == 0
    assert not (folder / "Amended").exists()
    assert (folder / "Vantrel.ini").read_bytes() == DEFAULT_SETTINGS


def test_set_path_refuses_a_folder_removed_meanwhile(driver, open_config):
    folder = config_folder("config-removed")
    gone, = folders(folder.parent, "Soon Gone")
    write_lines(folder / "Vantrel.ini", *settings_text(paths=[gone] + [""] * 7))
    config = open_config(folder)
    shutil.rmtree(folder.parent / "Soon Gone")
    config.click(CMD_SET_PATH + 1)
    box = config.message(answer=OK)
    assert (box["title"], box["text"], box["icon"]) == ("Folder error", "The folder does not exist",
                                                        "hand")
    assert config.message(timeout_ms=300) is None, "no question follows"


def test_choosing_a_drive_moves_the_folder_list_to_its_root(driver, open_config):
    config = open_config(config_folder("config-drive"))
    drive = config.handle(DRIVE)
    items, selected = driver.items(drive)
    assert items[selected] == "c:"
    target = next(i for i, item in enumerate(items) if item.startswith("z:"))
    config.mouse_click(DRIVE)  # drops the list down; the keys move the choice
    driver.key(drive, *["DOWN"] * (target - selected), "RETURN")
    assert wait_for(lambda: config.folder_items()[:1] == ["z:\\"]), "the folder list stayed"
    assert driver.items(drive)[1] == target
    assert config.message(timeout_ms=300) is None


def test_refresh_turns_rows_available_and_unavailable(driver, open_config):
    folder = config_folder("config-refresh")
    medium = folder.parent / "Medium"
    on_medium, = folders(medium, "Photos")
    write_lines(folder / "Vantrel.ini",
                *settings_text(paths=["C:\\", on_medium] + [""] * 6, default="2"))
    config = open_config(folder)
    assert config.options()[1] == (True, True)
    shutil.rmtree(medium)
    config.click(REFRESH)
    assert wait_for(lambda: config.options()[1] == (True, False)), "taken out: disabled, still chosen"
    assert config.name_colour(1) == "face"
    (medium / "Photos").mkdir(parents=True)
    config.click(REFRESH)
    assert wait_for(lambda: config.options()[1] == (True, True))
    assert config.name_colour(1) == "window"


# Help ------------------------------------------------------------------------------------

HELP_TOPICS = {
    "background": (" Vantrel by Kelm\xae ",
                   "Vantrel uses this external program to handle larger routines to conserve "
                   "system memory."),
    "name": (" Create a friendly name ",
             "DO FIRST... Create an easy-to-remember friendly name. Next, select the folder path "
             "to which the name will be associated."),
    "default": (" Select a default folder ",
                "Select a default folder to open whenever the tray icon is LEFT clicked."),
    "set path": (" Set path to the friendly name ",
                 "Click this button to complete setting the path to the friendly name. To remove "
                 "paths. click the button below labeled Show Path."),
    "folders": (" Select the folder ",
                "Find the path to the folder to be associated with the friendly name. Double click "
                "the folder DO NOT JUST HIGHLIGHT IT, then click the Set Path button to complete "
                "the selection. To remove paths, click the Show Path button below."),
    "icon": (" Change the tray icon ",
             "Click to change the tray icon for easy identification when using multiple instances "
             "of Vantrel."),
    "browser": (" Change browser ",
                "Vantrel by Kelm uses Explorer.exe as the default browser. Click this button to "
                "allow an alternative browser to be used."),
    "refresh": (" Refresh ",
                "If a folder happens to be unavailable when selected (for example... a removable "
                "disk), its menu name will become disabled. To re-enable it, select REFRESH when "
                "the folder is available."),
    "show path": (" Show path ",
                  "Click this button to SEE or REMOVE the path associated with the friendly name. "),
    "done": (" Done ", "Click DONE to finish the configuration and update the Vantrel.ini file."),
}


def test_the_help_panel_follows_the_pointer_and_the_question_mark_uncovers_it(driver, open_config):
    config = open_config(config_folder("config-help"))
    info = driver.info(config.window)
    left, top, right, bottom = map(int, info["rect"].split())
    client_width, client_height = map(int, info["client"].split())
    border = (right - left - client_width) // 2
    client_left, client_top = left + border, bottom - border - client_height

    def at(twips_x, twips_y):
        return client_left + twips_x // TWIPS, client_top + twips_y // TWIPS

    steps = [  # where the pointer goes, and the topic then shown
        (config.centre(TXT_NAME + 2), "name"),
        (at(1000, 655), "name"),  # the gap above a name box: imgFriendlyName
        (config.centre(OPT_DEFAULT + 1), "default"),
        (config.centre(OPT_DEFAULT + 6), "default"),  # a disabled option
        (at(250, 1200), "default"),  # imgDefault
        (config.centre(CMD_SET_PATH), "set path"),
        (at(3140, 1160), "set path"),  # imgSetPath: moving over it changes nothing ...
        (config.centre(DIRECTORIES), "folders"),
        (config.centre(CHANGE_ICON), "icon"),
        (config.centre(CHANGE_BROWSER), "browser"),
        (config.centre(REFRESH), "refresh"),
        (config.centre(SHOW_PATH), "show path"),
        (config.centre(DONE), "done"),
        (config.centre(HELP), "done"),  # unlisted: the panel stays
        (config.centre(DRIVE), "done"),
        (config.centre(LBL_NUMBER + 3), "done"),
        (at(3500, 4760), "background"),
    ]
    for (x, y), topic in steps:
        xdotool.move((x, y))
        time.sleep(0.15)
        assert config.help() == HELP_TOPICS[topic], f"pointer at {x},{y}"
    xdotool.click(at(3140, 1160))  # ... a click on it does
    assert wait_for(lambda: config.help() == HELP_TOPICS["set path"])

    assert config.height() == 5205 // TWIPS
    config.mouse_click(HELP)
    assert wait_for(lambda: config.height() == 6390 // TWIPS)
    assert driver.focus(config.window) == config.handle(DUMMY)
    xdotool.move(at(3500, 4760))
    time.sleep(0.2)
    assert config.help() == HELP_TOPICS["background"]
    xdotool.move(config.centre(DONE))
    time.sleep(0.2)
    driver.shot(config.window, "config-window-help")
    config.mouse_click(HELP)
    assert wait_for(lambda: config.height() == 5205 // TWIPS)
    xdotool.move(at(3500, 4760))
    time.sleep(0.2)
    assert config.help() == HELP_TOPICS["background"], "the panel keeps its last text"


# One window, and saving that fails --------------------------------------------------------

def test_a_second_configuration_brings_the_first_window_forward_and_ends(driver, open_config):
    folder = config_folder("config-twice")
    first = open_config(folder)
    first.type_name(1, "Unsaved")
    second = Companion(folder, "/Configuration")
    try:
        assert second.wait(timeout=10) == 0
        assert driver.find(cls="frmConfig", pid=second.pid, timeout_ms=300) is None
    finally:
        second.kill()
    assert first.process.running() and first.names()[1] == "Unsaved"
    assert first.done() == 0
    assert b"2=Unsaved\r\n" in (folder / "Vantrel.ini").read_bytes()


def test_a_done_that_cannot_save_is_reported_and_a_later_done_saves(driver, open_config):
    folder = config_folder("config-unwritable")
    config = open_config(folder)
    config.type_name(0, "Kept")
    settings = folder / "Vantrel.ini"
    settings.unlink()
    settings.mkdir()  # the settings file cannot be written now
    config.click(DONE)
    box = config.message(answer=OK)
    assert box and box["icon"] == "hand"
    assert win_path(settings) in box["text"]
    time.sleep(0.3)
    assert config.process.running() and config.names()[0] == "Kept"
    assert not (folder / "KillTimer").exists()
    settings.rmdir()
    assert config.done() == 0
    assert b"1=Kept\r\n" in settings.read_bytes()
    assert (folder / "KillTimer").exists()
