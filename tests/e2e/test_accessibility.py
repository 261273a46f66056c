"""Every window with the keyboard and a screen reader: what the accessibility interface
(oleacc) tells of each control, from another process as a screen reader asks, and the
order in which Tab visits the controls, pressed in the window as a user presses it.

Measured under Wine 8: the client object of every control answers; its name is the
control's own text (a button, a static, a combo box's shown value) or, for an edit, the
text of the static before it; every control but an edit has the role of a plain client
(10), an edit that of editable text (42); of the states, only focusable, focused,
read-only and unavailable are given (checked is not)."""

import shutil
import time

import pytest

from choosers import (CMD_CHANGE, CMD_EXIT, CMD_USE_EXPLORER, ICON_OK, INPUT_CANCEL, INPUT_FIELD,
                      INPUT_OK, BrowserChooser, open_chooser)
from companion import Companion
from config import (CHANGE_BROWSER, CHANGE_ICON, DIRECTORIES, DONE, DRIVE, HELP, LBL_NAME_BOX,
                    LBL_NUMBER, OPT_DEFAULT, REFRESH, SHOW_PATH, SHOW_PATH_CAPTION, TXT_NAME,
                    CMD_SET_PATH, SP_DONE, TXT_PATH, ConfigWindow, config_folder)
from test_about_box import CAPTION as ABOUT_CAPTION, EMAIL, MAIL_LINK, OK, URL, WEB_LINK, url_handlers  # noqa: F401
from wine import BUILD, TOOLS, program_folder, wait_for, wine

ROLE_CLIENT, ROLE_TEXT = 10, 42
STATE_UNAVAILABLE, STATE_FOCUSED, STATE_READONLY, STATE_FOCUSABLE = 0x1, 0x4, 0x40, 0x100000


def probe(driver, window) -> dict[str, dict]:
    """What the accessibility interface says of the window and each control, by handle."""
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "accessprobe.exe", TOOLS / "accessprobe.exe")
    result = wine([TOOLS / "accessprobe.exe", window])
    assert result.returncode == 0, "the window has no client object"
    rows = {}
    for line in result.stdout.decode("utf-8").splitlines():
        hwnd, cls, cid, visible, enabled, tabstop, role, state, named, name = line.split("\t", 9)
        rows[hwnd] = dict(cls=cls, id=int(cid), visible=visible == "1", enabled=enabled == "1",
                          tabstop=tabstop == "1", role=int(role), state=int(state),
                          name=name if named == "1" else None)
    return rows


def tab_order(driver, window, rows, limit=40) -> list[int]:
    """The ids of the controls Tab gives the focus to, from the focus the window opened with
    until the focus comes round again."""
    focus = [driver.focus(window)]
    for _ in range(limit):
        driver.key(focus[-1], "TAB")
        time.sleep(0.1)
        focus.append(driver.focus(window))
        if focus[-1] in focus[:-1]:
            break
    first = focus.index(focus[-1])
    return [rows[h]["id"] for h in focus[first:-1]]


def examined(driver, window, names: dict[int, str], tabs: list[int]):
    """Each control of `names` has that name; Tab goes round `tabs`, in that order from the
    first; every control Tab reaches is named; every control answers as one."""
    rows = probe(driver, window)
    by_id = {}
    for row in rows.values():
        # A control made of two windows (the folder list) answers by the one Tab reaches.
        if row["id"] not in by_id or row["tabstop"]:
            by_id[row["id"]] = row
        assert row["role"] in (ROLE_CLIENT, ROLE_TEXT), row
        if not row["enabled"]:
            assert row["state"] & STATE_UNAVAILABLE, row
    for cid, name in names.items():
        assert by_id[cid]["name"] == name, (cid, by_id[cid])
    order = tab_order(driver, window, rows)
    start = order.index(tabs[0]) if tabs[0] in order else 0
    assert order[start:] + order[:start] == tabs
    for row in rows.values():
        if row["id"] in tabs and row["tabstop"]:
            assert row["name"], f"control {row['id']} ({row['cls']}) has no name"
            assert row["state"] & STATE_FOCUSABLE, row
    return rows


def test_the_about_box_names_its_links_and_tab_reaches_them(driver, url_handlers):
    launched = Companion(program_folder("a11y-about"), "/About")
    try:
        window = launched.window(driver, ABOUT_CAPTION)
        examined(driver, window, {EMAIL: "orrin@kelm.example", URL: "kelm.example", OK: "OK"},
                 [EMAIL, URL, OK])
        # Tab went round to the mail link. Enter opens the focused link, Space too; the
        # box stays.
        controls = driver.controls_by_id(window)
        for cid, key, scheme, link in ((EMAIL, "RETURN", "mailto", MAIL_LINK),
                                       (URL, "SPACE", "https", WEB_LINK)):
            if driver.focus(window) != controls[cid]["hwnd"]:
                driver.key(driver.focus(window), "TAB")
            assert driver.focus(window) == controls[cid]["hwnd"]
            log = url_handlers[scheme]
            driver.key(controls[cid]["hwnd"], key)
            deadline = time.monotonic() + 10
            while not log.exists() and time.monotonic() < deadline:
                time.sleep(0.1)
            assert log.exists() and link.encode() in log.read_bytes(), f"{key} opened no {scheme} link"
        assert launched.running()
    finally:
        launched.kill()


def test_the_read_me_viewer_names_its_text(driver):
    folder = program_folder("a11y-readme")
    launched = Companion(folder, "/Readme C:\\windows\\win.ini")
    try:
        window = launched.window(driver, "Vantrel by Kelm - Read Me")
        rows = examined(driver, window, {101: "Read Me"}, [101])
        text = next(r for r in rows.values() if r["id"] == 101)
        assert text["role"] == ROLE_TEXT and text["state"] & STATE_READONLY
    finally:
        launched.kill()


def twips_rect(left, top, width, height) -> tuple[int, int, int, int]:
    """A place in twips as the window's pixels at 96 DPI, each figure rounded for itself."""
    left, top, width, height = ((t * 96 + 720) // 1440 for t in (left, top, width, height))
    return left, top, left + width, top + height


def test_the_configuration_window_names_every_row_and_tab_reads_it_in_order(driver, open_config):
    config = open_config(config_folder("a11y-config"))
    rows = [c for i in range(8) for c in (TXT_NAME + i, CMD_SET_PATH + i)]
    names = {OPT_DEFAULT + i: f"Default {i + 1}" for i in range(8)}
    names.update({LBL_NUMBER + i: str(i + 1) for i in range(8)})
    names.update({TXT_NAME + i: f"Friendly name {i + 1}" for i in range(8)})
    names.update({CMD_SET_PATH + i: "Set Path" for i in range(8)})
    names.update({DIRECTORIES: "Folders", CHANGE_ICON: "Change Icon", DONE: "Done"})
    probed = examined(driver, config.window, names,
                      [HELP, OPT_DEFAULT] + rows + [DIRECTORIES, DRIVE, CHANGE_ICON, CHANGE_BROWSER,
                                                    REFRESH, SHOW_PATH, DONE])
    # The labels that name the boxes show nothing: no room to draw in, no stop of Tab, and
    # the boxes and the row numbers stand where they always stood.
    controls = config.controls()
    tab_stops = {row["id"] for row in probed.values() if row["tabstop"]}
    for i in range(8):
        left, top, right, bottom = controls[LBL_NAME_BOX + i]["rect"]
        assert (right - left, bottom - top) == (0, 0), controls[LBL_NAME_BOX + i]
        assert LBL_NAME_BOX + i not in tab_stops
        assert controls[TXT_NAME + i]["rect"] == twips_rect(772, 675 + 510 * i, 2265, 360)
        assert controls[LBL_NUMBER + i]["rect"] == twips_rect(547 + 15 * (i == 7), 765 + 510 * i,
                                                              120, 195)
        assert controls[LBL_NUMBER + i]["visible"] and controls[TXT_NAME + i]["visible"]


def test_show_path_names_each_path_by_its_friendly_name(driver, open_config):
    config = open_config(config_folder("a11y-show-path"))
    config.click(SHOW_PATH)
    window = driver.find(title=SHOW_PATH_CAPTION, pid=config.process.pid)
    examined(driver, window, {TXT_PATH: "C:\\ Drive", TXT_PATH + 1: "Not Set", SP_DONE: "Done"},
             [TXT_PATH + i for i in range(8)] + [SP_DONE])


def test_the_icon_chooser_names_its_pictures_and_space_picks_one(driver, open_config):
    config = open_config(config_folder("a11y-icon"))
    chooser = open_chooser(config, "icon")
    pictures = [102, 103, 104, 105]
    names = {cid: f"Tray icon {i + 1}" for i, cid in enumerate(pictures)}
    examined(driver, chooser.window, {**names, ICON_OK: "OK"}, pictures + [ICON_OK])
    third = driver.controls_by_id(chooser.window)[104]["hwnd"]
    for _ in range(5):
        if driver.focus(chooser.window) == third:
            break
        driver.key(driver.focus(chooser.window), "TAB")
    driver.key(third, "SPACE")
    assert wait_for(lambda: b"[TrayIcon]\r\nDefault=2\r\n" in (config.folder / "Vantrel.ini").read_bytes(),
                    timeout=5), "Space picked no picture"
    driver.key(third, "RETURN")
    assert chooser.gone(), "Enter did not press OK"


def test_the_browser_chooser_and_its_input_box(driver):
    chooser = BrowserChooser.started(driver, program_folder("a11y-browser"))
    try:
        examined(driver, chooser.window, {CMD_USE_EXPLORER: "Use Explorer.exe", CMD_CHANGE: "Change",
                                          CMD_EXIT: "Done"}, [CMD_USE_EXPLORER, CMD_CHANGE, CMD_EXIT])
        box = chooser.open_input()
        examined(driver, box.window, {INPUT_FIELD: "Enter the full path of the browser to be used.",
                                      INPUT_OK: "OK", INPUT_CANCEL: "Cancel"},
                 [INPUT_FIELD, INPUT_OK, INPUT_CANCEL])
        box.answer(None, "ESCAPE")
    finally:
        chooser.process.kill()


def test_the_installers_pages_and_the_uninstallers_question(driver):
    from test_installer import CREATE_LINK, Installer
    run = Installer(driver, "a11y-installer").start()
    try:
        examined(driver, run.front_page(), {CREATE_LINK: "Create Start Menu Shortcut"}, [CREATE_LINK])
        chooser = run.chooser()
        examined(driver, chooser.window, {104: "Start Menu Folder.", 108: "Create a shortcut on the desktop",
                                          111: "Existing Start Menu folder names",
                                          112: "Exit with NO shortcut", 113: "Reset Default",
                                          114: "Create Shortcut then Exit"},
                 [104, 108, 111, 112, 113, 114])
    finally:
        run.close()


def test_the_uninstallers_question(driver):
    from test_uninstaller import TITLE, Installation
    installation = Installation(driver)
    try:
        run = installation.uninstall()
        window = driver.find(title=TITLE, pid=run.pid, timeout_ms=15000)
        assert window, "no question"
        examined(driver, window, {6: "Yes", 7: "No"}, [7, 6])
        installation.answer(run, 7)
    finally:
        installation.close()
