"""The whole configuration run from the tray: menu, window, Done, and the menu after it."""

import time

from config import CMD_SET_PATH, OPT_DEFAULT, ConfigWindow
from test_tray_menu import shown
from tray import read_log, settings_text, tray_folder, write_lines
from wine import wait_for, win_path

YES = 6


def test_a_favourite_named_and_bound_in_the_window_opens_from_the_tray(start_tray, driver):
    folder = tray_folder("config-from-tray")
    write_lines(folder / "Vantrel.ini", *settings_text())
    favourite = folder.parent / "Projects"
    favourite.mkdir()
    (folder / "KillTimer").write_bytes(b"")  # a stale one goes before the window opens
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("Configuration ...")
    window = driver.find(title="Vantrel by Kelm", cls="frmConfig", timeout_ms=10000)
    assert window, "no configuration window"
    config = ConfigWindow(driver, folder, window)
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
