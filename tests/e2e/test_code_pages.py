"""Stored files in every form and code page: a settings file in big-endian UTF-16, a
"Browser.txt" of a megabyte or naming a folder, and the files of Japanese and Russian
systems in their own code pages, read and written by the real programs."""

import pytest

from conftest import JAPANESE, RUSSIAN, shell_folder
from config import config_folder
from test_config_window import setting_lines
from test_installer import CAPTION_LINE, OK, YES, stamped
from test_tray_open import browser_at, favourite_folder, logged
from test_uninstaller import REMOVED, installation, make_link  # noqa: F401 (a fixture)
from tray import settings_text
from wine import win_path


def stored_settings(encoding, **settings) -> bytes:
    return "".join(line + "\r\n" for line in settings_text(**settings)).encode(encoding)


def test_a_big_endian_settings_file_keeps_every_value_when_a_unicode_name_is_saved(
        driver, open_config):
    captions = ["C:\\ Drive", "Mine"] + ["Not Set"] * 6
    folder = config_folder("code-page-utf16be")
    mine = folder.parent / "Mine"
    mine.mkdir()
    paths = ["C:\\", win_path(mine)] + [""] * 6
    text = "".join(line + "\r\n" for line in settings_text(
        captions=captions, paths=paths, mode="Explore", default="2"))
    (folder / "Vantrel.ini").write_bytes(b"\xfe\xff" + text.encode("utf-16-be"))
    config = open_config(folder)
    assert config.names()[:2] == ["C:\\ Drive", "Mine"]
    config.type_name(0, "Документы")
    assert config.done() == 0
    data = (folder / "Vantrel.ini").read_bytes()
    assert data.startswith(b"\xfe\xff"), data[:16]
    saved = data[2:].decode("utf-16-be")
    expected = settings_text(captions=["Документы"] + captions[1:], paths=paths,
                             mode="Explore", default="2")
    assert [line for line in saved.split("\r\n") if line] == [line for line in expected if line]


def test_a_megabyte_browser_file_without_a_line_end_is_a_stale_choice(start_tray):
    folder, favourite = favourite_folder("code-page-long-browser")
    (folder / "Browser.txt").write_bytes(b"C:\\" + b"x" * (1 << 20))
    tray = start_tray(folder)
    tray.click(1)
    assert logged(tray.windir / "explorer.exe.log") == [
        f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    assert not (folder / "Browser.txt").exists()


def test_a_browser_file_naming_a_folder_is_a_stale_choice(start_tray):
    folder, favourite = favourite_folder("code-page-browser-folder")
    tray = start_tray(folder)
    (folder / "Browser.txt").write_bytes(win_path(tray.windir).encode() + b"\r\n")
    tray.click(1)
    assert logged(tray.windir / "explorer.exe.log") == [
        f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    assert not (folder / "Browser.txt").exists()


def test_a_browser_file_in_the_japanese_code_page_names_its_browser(start_tray, code_page):
    encoding = code_page(JAPANESE)
    folder, favourite = favourite_folder("code-page-ja-browser")
    # "ソ" and "表" end in the byte of a backslash in this code page.
    path, log = browser_at(folder, "ブラウザ\\ソ表\\browse.exe")
    content = win_path(path).encode(encoding) + b"\r\n"
    (folder / "Browser.txt").write_bytes(content)
    tray = start_tray(folder)
    tray.click(1)
    assert logged(log) == [f"{win_path(path)} {win_path(favourite).upper()}"]
    assert (folder / "Browser.txt").read_bytes() == content


@pytest.mark.parametrize("locale, kept, typed", [
    (JAPANESE, "写真", "書類"),
    (RUSSIAN, "Фото", "Документы"),
], ids=["japanese", "russian"])
def test_a_settings_file_stays_in_a_code_page_that_holds_its_names(
        driver, open_config, code_page, locale, kept, typed):
    encoding = code_page(locale)
    captions = ["C:\\ Drive", kept] + ["Not Set"] * 6
    folder = config_folder(f"code-page-settings-{encoding}")
    photos = folder.parent / kept
    photos.mkdir()
    paths = ["C:\\", win_path(photos)] + [""] * 6
    (folder / "Vantrel.ini").write_bytes(stored_settings(encoding, captions=captions, paths=paths))
    config = open_config(folder)
    assert config.names()[:2] == ["C:\\ Drive", kept]
    config.type_name(2, typed)
    assert config.done() == 0
    data = (folder / "Vantrel.ini").read_bytes()
    expected = stored_settings(encoding, captions=captions[:2] + [typed] + captions[3:], paths=paths)
    assert setting_lines(data) == setting_lines(expected)


def test_a_log_in_the_japanese_code_page_is_followed_by_the_uninstaller(
        driver, installation, code_page):
    encoding = code_page(JAPANESE)
    # An older installer wrote the log in the code page; "ソ" and "表" end in a backslash's byte.
    name = "プログラム ソ表"
    setup = installation(installed=False, start_menu=name)
    programs = shell_folder("Programs")
    setup.start_menu.mkdir(parents=True)
    make_link(driver, setup, f"{programs}\\{name}\\Vantrel by Kelm.lnk",
              win_path(setup.folder / "Vantrel.exe"))
    log = (f"Vantrel by Kelm.lnk<StartMenuLink\r\n{name}<StartMenuFolder\r\n"
           f"{programs}<StartMenuPath\r\n")
    (setup.folder / "Instal.log").write_bytes(stamped(CAPTION_LINE + log.encode(encoding)))
    run = setup.uninstall()
    asked = setup.answer(run, YES)["text"]
    assert f"- the Start Menu folder {programs}\\{name} and its shortcuts\r\n" in asked, asked
    assert "stay" not in asked, asked
    assert setup.answer(run, OK)["text"] == REMOVED
    assert not setup.start_menu.exists()
