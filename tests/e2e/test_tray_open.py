"""What the tray program opens: the default favourite on a left click, favourites, drives
and system folders from the menu, with the file manager or a chosen browser."""

import time

import pytest

from tray import folder_with_stub_companion, read_log, settings_text, stub_program, write_lines
from wine import wait_for, win_path

SW_SHOWNORMAL = "1"


def favourite_folder(name, mode="Normal", default="2"):
    """A program folder whose favourite 2 is "C:\\e2e\\<name>\\My Folder"."""
    folder = folder_with_stub_companion(name)
    favourite = folder.parent / "My Folder"
    favourite.mkdir()
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["C:\\ Drive", "Mine"] + ["Not Set"] * 6,
        paths=["C:\\", win_path(favourite)] + [""] * 6, mode=mode, default=default))
    return folder, favourite


def browser_at(folder, relative):
    browser = folder.parent.joinpath(*relative.split("\\"))
    return browser, stub_program(browser)


def logged(log, count=1, timeout=5):
    assert wait_for(lambda: len(read_log(log)) >= count, timeout=timeout), f"nothing in {log.name}"
    time.sleep(0.3)  # nothing more follows
    return read_log(log)


@pytest.mark.parametrize("mode, browser, quotes, expected", [
    ("Normal", None, False, "{windir}\\explorer.exe {path}"),
    ("Explore", None, False, "{windir}\\explorer.exe /e, {path}"),
    ("Normal", "Browse\\browse.exe", False, "{browser} {path}"),
    ("Explore", "Browse\\browse.exe", True, '{browser} "{path}'),
    ("Normal", "Web Browser\\web.exe", True, '"{browser}" "{path}'),
])
def test_a_left_click_opens_the_default_favourite(start_tray, mode, browser, quotes, expected):
    folder, favourite = favourite_folder(f"left-{mode}-{bool(browser)}-{quotes}", mode=mode)
    log_of_browser = None
    browser_path = ""
    if browser:
        path, log_of_browser = browser_at(folder, browser)
        browser_path = win_path(path)
        write_lines(folder / "Browser.txt", "  " + browser_path + "  ", "second line")
    if quotes:
        (folder / "Quotes").write_bytes(b"")
    tray = start_tray(folder)
    tray.click(1)
    log = log_of_browser or tray.windir / "explorer.exe.log"
    line = expected.format(windir=win_path(tray.windir), path=win_path(favourite).upper(),
                           browser=browser_path)
    assert logged(log) == [line]
    assert read_log(log.with_suffix(".show")) == [SW_SHOWNORMAL]
    # The release and a double click's second press open nothing more.
    tray.click(1, double=True)
    assert logged(log, 2) == [line, line]


def test_a_chosen_browser_hides_the_mode_entries_until_it_is_gone(start_tray):
    folder, favourite = favourite_folder("browser-modes", mode="Explore")
    path, _ = browser_at(folder, "Browse\\browse.exe")
    write_lines(folder / "Browser.txt", win_path(path))
    tray = start_tray(folder)
    captions = [i.caption for i in tray.open_menu()]
    assert "Normal Mode" not in captions and "Explore Mode" not in captions
    tray.dismiss_menu()
    (folder / "Browser.txt").unlink()
    menu = {i.caption: i for i in tray.open_menu()}
    assert menu["Explore Mode"].checked and not menu["Normal Mode"].checked


@pytest.mark.parametrize("content", [["C:\\WINDOWS\\EXPLORER.EXE"], ["C:\\e2e\\gone.exe"], ["   "], []])
def test_a_stale_browser_choice_is_forgotten(start_tray, content):
    folder, favourite = favourite_folder(f"stale-browser-{len(content) and len(content[0])}")
    (folder / "Browser.txt").write_bytes(b"".join(c.encode() + b"\r\n" for c in content))
    (folder / "Quotes").write_bytes(b"")
    tray = start_tray(folder)
    if content[:1] == ["C:\\WINDOWS\\EXPLORER.EXE"]:
        # The file manager itself, named as the test windir names it.
        tray.stop()
        assert tray.no_icon_left()
        write_lines(folder / "Browser.txt", win_path(tray.windir).upper() + "\\EXPLORER.EXE")
        (folder / "Quotes").write_bytes(b"")
        tray = start_tray(folder, places=(tray.windir, tray.temp))
    tray.click(1)
    assert logged(tray.windir / "explorer.exe.log") == [
        f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    assert not (folder / "Browser.txt").exists() and not (folder / "Quotes").exists()


@pytest.mark.parametrize("line_end", [b"\n", b"\r"], ids=["lf", "cr"])
def test_a_browser_file_with_other_line_ends_opens_folders_and_stays(start_tray, line_end):
    folder, favourite = favourite_folder(f"browser-line-end-{line_end.hex()}")
    path, log = browser_at(folder, "Browse\\browse.exe")
    content = win_path(path).encode("cp1252") + line_end + b"second line" + line_end
    (folder / "Browser.txt").write_bytes(content)
    tray = start_tray(folder)
    tray.click(1)
    assert logged(log) == [f"{win_path(path)} {win_path(favourite).upper()}"]
    assert (folder / "Browser.txt").read_bytes() == content
    tray.open_menu()
    tray.choose("Drives", "C:\\")
    assert logged(log, 2)[1] == f"{win_path(path)} C:\\"
    assert (folder / "Browser.txt").read_bytes() == content


def test_a_disabled_default_pops_up_the_menu(start_tray):
    folder, favourite = favourite_folder("disabled-default", default="5")
    tray = start_tray(folder)
    tray.click(1)
    menus = tray.read_menus()
    assert menus and menus[0][4].checked and not menus[0][4].enabled
    assert read_log(tray.windir / "explorer.exe.log") == []


def test_a_default_deleted_after_start_is_reported_then_pops_up_the_menu(start_tray):
    folder, favourite = favourite_folder("deleted-default")
    tray = start_tray(folder)
    # The favourites are checked once the icon is first used: the entry shows enabled.
    assert tray.open_menu()[1].enabled
    tray.dismiss_menu()
    favourite.rmdir()
    tray.click(1)
    box = tray.message(answer=1)
    assert box and (box["title"], box["text"], box["icon"], box["buttons"]) == (
        "Folder error", "The folder does not exist", "hand", "1")
    tray.click(1)
    menus = tray.read_menus()
    assert menus and menus[0][1].checked and not menus[0][1].enabled
    assert read_log(tray.windir / "explorer.exe.log") == []


def test_a_favourite_from_the_menu_opens_upper_cased_and_keeps_the_default(start_tray):
    folder, favourite = favourite_folder("menu-favourite", default="1")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("2. Mine")
    assert logged(tray.windir / "explorer.exe.log") == [
        f"{win_path(tray.windir)}\\explorer.exe {win_path(favourite).upper()}"]
    menu = tray.open_menu()
    assert menu[0].checked and not menu[1].checked
    tray.dismiss_menu()
    favourite.rmdir()
    tray.open_menu()
    tray.choose("2. Mine")
    box = tray.message(answer=1)
    assert box and (box["title"], box["text"]) == ("Folder error", "The folder does not exist")
    assert not tray.open_menu()[1].enabled


def test_drives_open_by_mode_or_report_failure(start_tray):
    folder, _ = favourite_folder("drives", mode="Explore")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("Drives", "C:\\")
    assert logged(tray.windir / "explorer.exe.log") == [f"{win_path(tray.windir)}\\explorer.exe /e, C:\\"]
    tray.open_menu()
    tray.choose("Drives", "A:\\")
    box = tray.message(answer=1)
    assert box and (box["title"], box["text"], box["icon"]) == (
        "Unsuccessful", "Failed to open A:\\ drive.", "hand")


def test_system_folders_open_through_temporary_folders(start_tray):
    folder, _ = favourite_folder("system-folders")
    path, _ = browser_at(folder, "Browse\\browse.exe")
    write_lines(folder / "Browser.txt", win_path(path))
    tray = start_tray(folder)
    log = tray.windir / "explorer.exe.log"
    temp = win_path(tray.temp)
    entries = [("My Computer", "Explorer.exe ::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"),
               ("Control Panel", f"explorer.exe /n, {temp}\\Control Panel.{{21EC2020-3AEA-1069-A2DD-08002B30309D}}"),
               ("Dial-Up Networking", f"explorer.exe /n, {temp}\\Dial-Up Networking.{{992CFFA0-F557-101A-88EC-00DD010CCC48}}"),
               ("Printers", f"explorer.exe /n, {temp}\\Printers.{{2227A280-3AEA-1069-A2DE-08002B30309D}}"),
               ("Recycle Bin", f"explorer.exe /n, {temp}\\Recycle Bin.{{645FF040-5081-101B-9F08-00AA002F954E}}"),
               ("Control Panel", f"explorer.exe /n, {temp}\\Control Panel.{{21EC2020-3AEA-1069-A2DD-08002B30309D}}")]
    for count, (entry, _) in enumerate(entries, start=1):
        tray.open_menu()
        tray.choose("System Folders", entry)
        logged(log, count)
    assert read_log(log) == [line for _, line in entries]
    assert sorted(p.name for p in tray.temp.iterdir()) == sorted(
        line.split("\\")[-1] for _, line in entries[1:5])
    tray.open_menu()
    tray.choose("Close Program")
    assert tray.wait_end() == 0
    assert list(tray.temp.iterdir()) == []
