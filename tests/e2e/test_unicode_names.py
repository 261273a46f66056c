"""Folders that Windows names with any character: names outside the ANSI code page, made
from Linux in UTF-8 (Wine shows them with their Unicode names), and paths past 260
characters, through the configuration window, the settings file and the tray program."""

import time

import pytest

from config import CMD_SET_PATH, config_folder
from test_config_window import YES, assert_settings, folders, settings_bytes, setting_lines
from test_tray_open import logged
from tray import folder_with_stub_companion, settings_text, write_lines
from wine import wait_for, win_path

CYRILLIC = "Папка"
CJK = "文件夹"
EMOJI = "Фото 📁"
UTF16_MARK = b"\xff\xfe"


def unicode_lines(data: bytes) -> list[str]:
    """The lines of a settings file in UTF-16 with its byte-order mark, each checked for its
    CR LF; empty lines left out, as Wine's profile writer drops them."""
    assert data.startswith(UTF16_MARK), data[:16]
    text = data[2:].decode("utf-16-le")
    assert text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""), text
    return [line for line in text.split("\r\n")[:-1] if line]


def write_unicode_settings(path, **settings):
    text = "".join(line + "\r\n" for line in settings_text(**settings))
    path.write_bytes(UTF16_MARK + text.encode("utf-16-le"))


def test_the_folder_list_shows_names_outside_the_code_page_and_set_path_binds_one(
        driver, open_config):
    folder = config_folder("unicode-set-path")
    base = folder.parent / "Names"
    folders(base, CYRILLIC, CJK, EMOJI)
    paths = [win_path(base)] + [""] * 7
    options = ["[Options]", "Subfolders=On"]  # a section no program writes
    write_lines(folder / "Vantrel.ini", *settings_text(paths=paths), "", *options)
    config = open_config(folder)
    assert config.folder_items()[-3:] == sorted([CYRILLIC, CJK, EMOJI], key=str.lower)
    config.open_folder(CYRILLIC)
    assert config.folder_items()[-1] == CYRILLIC
    config.type_name(1, "Документы")
    config.click(CMD_SET_PATH + 1)
    box = config.message()
    chosen = win_path(base / CYRILLIC)
    assert box["text"] == f"FRIENDLY NAME = Документы\\r\\n\\r\\nPATH = {chosen}"
    driver.msgbox(pid=config.process.pid, answer=YES)
    assert wait_for(lambda: config.options()[1] == (False, True)), "row 2 available"
    assert config.done() == 0
    # The file is now UTF-16, every value and section kept; the path stored in the system's
    # capitals.
    captions = ["C:\\ Drive", "Документы"] + ["Not Set"] * 6
    stored = paths[:1] + [chosen.upper()] + [""] * 6
    assert chosen.upper().endswith("\\ПАПКА")
    expected = [line for line in settings_text(captions=captions, paths=stored) if line] + options
    assert unicode_lines((folder / "Vantrel.ini").read_bytes()) == expected
    assert (folder / "Amended").exists()


def test_a_settings_file_in_the_code_page_keeps_its_bytes(driver, open_config):
    captions = ["Prüfung", "Ärger"] + ["Not Set"] * 6
    folder = config_folder("unicode-ansi-file", captions=captions)
    base = folder.parent
    paths = ["C:\\"] + folders(base, "Übersicht") + [""] * 6
    write_lines(folder / "Vantrel.ini", *settings_text(captions=captions, paths=paths))
    before = (folder / "Vantrel.ini").read_bytes()
    assert b"\xdc" in before  # "Ü" in its one byte
    config = open_config(folder)
    assert config.names()[:2] == ["Prüfung", "Ärger"]
    assert config.done() == 0
    assert (folder / "Vantrel.ini").read_bytes() == before, "a Done without a change"

    config = open_config(folder)
    config.type_name(1, "Grüße")
    assert config.done() == 0
    data = (folder / "Vantrel.ini").read_bytes()
    assert not data.startswith(UTF16_MARK)
    assert setting_lines(data) == setting_lines(
        settings_bytes(captions=["Prüfung", "Grüße"] + ["Not Set"] * 6, paths=paths))


def test_a_unicode_settings_file_is_read_by_both_programs(driver, open_config, start_tray):
    folder = folder_with_stub_companion("unicode-tray")
    favourite = folder.parent / CJK / EMOJI
    favourite.mkdir(parents=True)
    captions = ["C:\\ Drive", CYRILLIC] + ["Not Set"] * 6
    paths = ["C:\\", win_path(favourite)] + [""] * 6
    write_unicode_settings(folder / "Vantrel.ini", captions=captions, paths=paths, default="2")
    tray = start_tray(folder)
    menu = {item.caption: item for item in tray.open_menu()}
    entry = menu[f"2. {CYRILLIC}"]
    assert entry.enabled and entry.checked
    tray.choose(f"2. {CYRILLIC}")
    log = tray.windir / "explorer.exe.log"
    # The stand-in logs its command line as the system gave it, in UTF-16.
    line = f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"
    assert logged(log) == [line]
    tray.click(1)
    assert logged(log, 2) == [line, line]


def test_a_path_past_260_characters_is_bound_and_opened(driver, open_config, start_tray):
    folder = folder_with_stub_companion("unicode-long-path")
    deep = folder.parent / ("L" * 150) / ("M" * 150)
    deep.mkdir(parents=True)
    assert len(win_path(deep)) > 300
    caddel = config_folder("unicode-long-path-config")
    write_lines(caddel / "Vantrel.ini", *settings_text(paths=[win_path(deep)] + [""] * 7))
    config = open_config(caddel)
    assert config.folder_items()[-1] == "M" * 150, "the list went into the long path"
    config.type_name(2, "Deep")
    config.click(CMD_SET_PATH + 2)
    driver.msgbox(pid=config.process.pid, answer=YES)
    assert wait_for(lambda: config.options()[2] == (False, True)), "row 3 available"
    assert config.done() == 0
    stored = [win_path(deep), "", win_path(deep).upper()] + [""] * 5
    assert_settings(caddel, captions=["C:\\ Drive", "Not Set", "Deep"] + ["Not Set"] * 5,
                    paths=stored)

    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Not Set", "Deep"] + ["Not Set"] * 5, paths=stored, default="3"))
    tray = start_tray(folder)
    tray.click(1)
    line = f"{win_path(tray.windir)}\\explorer.exe {win_path(deep).upper()}"
    assert logged(tray.windir / "explorer.exe.log") == [line]


def long_chain(base, length: int):
    """Folders under base, names of up to 60 characters as people give them, down to one
    whose C:\\ path is exactly length characters long."""
    folder = base
    while (room := length - len(win_path(folder)) - 1) > 0:
        folder = folder / ("LongFolder" + "x" * 60)[:room if room <= 60 else min(60, room - 20)]
    folder.mkdir(parents=True)
    assert len(win_path(folder)) == length
    return folder


@pytest.mark.parametrize("key", [True, False], ids=["enter", "double-click"])
def test_a_folder_past_260_characters_is_opened_from_the_list_and_bound(driver, open_config,
                                                                         key):
    caddel = config_folder("long-open-" + ("enter" if key else "click"))
    above = long_chain(caddel.parent, 240)
    deep = above / ("Deeper " + "y" * 60)[:300 - 241]
    (deep / "Inner").mkdir(parents=True)
    assert len(win_path(deep)) == 300
    write_lines(caddel / "Vantrel.ini", *settings_text(paths=[win_path(above)] + [""] * 7))
    config = open_config(caddel)
    assert config.folder_items()[-2:] == [above.name, deep.name]
    config.open_folder(deep.name, key=key)
    assert config.folder_items()[-3:] == [above.name, deep.name, "Inner"], "went into it"
    config.type_name(1, "Deep")
    config.click(CMD_SET_PATH + 1)
    box = config.message()
    assert box["text"] == f"FRIENDLY NAME = Deep\\r\\n\\r\\nPATH = {win_path(deep)}"
    driver.msgbox(pid=config.process.pid, answer=YES)
    assert wait_for(lambda: config.options()[1] == (False, True)), "row 2 available"
    assert config.done() == 0
    stored = win_path(deep).upper()
    assert_settings(caddel, captions=["C:\\ Drive", "Deep"] + ["Not Set"] * 6,
                    paths=[win_path(above), stored] + [""] * 6)
    assert b"\r\n2=" + stored.encode() + b"\r\n" in (caddel / "Vantrel.ini").read_bytes()


def test_a_wildcard_path_names_no_folder(driver, start_tray):
    folder = folder_with_stub_companion("unicode-wildcard")
    (folder.parent / "X4" / "Abcdef").mkdir(parents=True)
    pattern = win_path(folder.parent / "X4") + "\\??????"
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Pattern"] + ["Not Set"] * 6, paths=["C:\\", pattern] + [""] * 6))
    tray = start_tray(folder)
    menu = {item.caption: item for item in tray.open_menu()}
    assert not menu["2. Pattern"].enabled
    assert menu["1. C:\\ Drive"].enabled
    tray.dismiss_menu()
    time.sleep(0.3)
    assert not (tray.windir / "explorer.exe.log").exists()
