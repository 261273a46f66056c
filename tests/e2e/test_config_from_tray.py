"""The whole configuration run from the tray: menu, window, Done, and the menu after it."""

import time

import pytest

from choosers import CHK_LONG_FILE_NAMES, back_in_config, open_chooser
from config import CMD_SET_PATH, OPT_DEFAULT, ConfigWindow
from test_tray_menu import shown
from tray import read_log, settings_text, stub_program, tray_folder, write_lines
from wine import wait_for, win_path

YES = 6


@pytest.fixture
def configuration_from_tray(driver):
    """Opens the configuration window from the tray menu; a window a failed scenario left
    open is ended, so that no later scenario finds it."""
    opened = []

    def open_from(tray) -> ConfigWindow:
        tray.open_menu()
        tray.choose("Configuration ...")
        window = driver.find(title="Vantrel by Kelm", cls="frmConfig", timeout_ms=10000)
        assert window, "no configuration window"
        opened.append(ConfigWindow(driver, tray.folder, window))
        return opened[-1]

    yield open_from
    for window in opened:
        if not driver.gone(window.window, timeout_ms=0):
            window.kill()


def test_a_favourite_named_and_bound_in_the_window_opens_from_the_tray(start_tray, configuration_from_tray):
    folder = tray_folder("config-from-tray")
    write_lines(folder / "Vantrel.ini", *settings_text())
    favourite = folder.parent / "Projects"
    favourite.mkdir()
    (folder / "KillTimer").write_bytes(b"")  # a stale one goes before the window opens
    tray = start_tray(folder)
    config = configuration_from_tray(tray)
    # Go to the folder the way a user does: drive root, then down.
    for name in win_path(favourite).split("\\")[1:]:
        config.open_folder(name, key=True)
    config.type_name(1, "Projects")
    config.click(CMD_SET_PATH + 1)
    config.message(answer=YES)
    assert wait_for(lambda: config.options()[1] == (False, True))
    config.mouse_click(OPT_DEFAULT + 1)
    assert config.done() == 0
    assert wait_for(lambda: not (folder / "KillTimer").exists(), timeout=3), "the poll stopped"

    menu = tray.open_menu()  # the mouse event finds "Amended", waits a second, reloads
    assert shown(menu)[:2] == [("1. C:\\ Drive", False, True), ("2. Projects", True, True)]
    tray.dismiss_menu()
    assert not (folder / "Amended").exists()
    tray.click(1)
    log = tray.windir / "explorer.exe.log"
    assert wait_for(lambda: read_log(log), timeout=5)
    time.sleep(0.3)
    assert read_log(log) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]




def test_an_icon_picked_in_the_chooser_shows_in_the_tray_and_stays(start_tray, configuration_from_tray):
    folder = tray_folder("icon-from-tray")
    write_lines(folder / "Vantrel.ini", *settings_text())
    tray = start_tray(folder)
    assert tray.picture() == 101
    config = configuration_from_tray(tray)
    chooser = open_chooser(config, "icon")
    chooser.press(2)
    # The tray program's one-second poll, and the time to read the icon's pixels.
    assert wait_for(lambda: tray.picture() == 103, timeout=2.5), "the tray icon did not change"
    assert not (folder / "NewIcon").exists()
    chooser.close()
    assert back_in_config(config)
    assert config.done() == 0

    tray.stop()
    assert start_tray(folder).picture() == 103


def test_a_browser_chosen_in_the_chooser_opens_the_default_folder(start_tray, configuration_from_tray):
    folder = tray_folder("browser-from-tray")
    favourite = folder.parent / "My Folder"
    favourite.mkdir()
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Mine"] + ["Not Set"] * 6,
        paths=["C:\\", win_path(favourite)] + [""] * 6, default="2"))
    browser = folder.parent / "Web Browser" / "web.exe"
    log = stub_program(browser)
    tray = start_tray(folder)
    config = configuration_from_tray(tray)
    chooser = open_chooser(config, "browser")
    assert chooser.change(win_path(browser)) == [None]
    chooser.click(CHK_LONG_FILE_NAMES)
    assert wait_for((folder / "Quotes").exists, timeout=2)
    chooser.close()
    assert back_in_config(config)
    assert config.done() == 0

    tray.click(1)
    assert wait_for(lambda: read_log(log), timeout=5), "the browser was not started"
    time.sleep(0.3)
    assert read_log(log) == [f'"{win_path(browser)}" "{win_path(favourite).upper()}']
