"""The release: a zip of the program folder that installs as a user would install it."""

import shutil
import zipfile
from pathlib import Path

from conftest import remove_uninstall_entries, shell_folder
from test_installer import (CAPTION_LINE, CHOOSER, EXIT, FRONT_PAGE, CREATE_LINK, OK, YES,
                            assert_points_at_file, expected_block, release_folder, stamped)
from wine import DRIVE_C, OUT, ROOT, Launched, unix_path, win_path

PROGRAM_FILES = ["Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll", "Uninstal.exe",
                 "Vantrel.exe", "Welcome.exe", "Welcome.lst"]
LINKS = {"Vantrel by Kelm": "Vantrel.exe", "Vantrel Read Me": "Readme.txt",
         "About Vantrel by Kelm": "Caddel.exe", "Uninstall Vantrel by Kelm": "Uninstal.exe"}


def unpack_release(place: Path) -> Path:
    """The release zip unpacked into a fresh place, as a user puts the folder where programs
    live; the program folder."""
    (archive,) = release_folder().parent.glob("Vantrel-by-Kelm-*.zip")
    shutil.rmtree(place / "Vantrel by Kelm", ignore_errors=True)
    place.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(archive) as opened:
        opened.extractall(place)
    return place / "Vantrel by Kelm"


def install(driver, folder: Path, temp: Path, shot: str | None = None) -> None:
    """Runs Welcome.exe in the folder as a user does: the proposed Start Menu folder and the
    desktop shortcut, then Welcome ends."""
    exe = win_path(folder / "Welcome.exe")
    launched = Launched(exe, f'"{exe}"', env={"Temp": win_path(temp)})
    try:
        front = driver.find(title=FRONT_PAGE, pid=launched.pid)
        assert front, "no front page"
        driver.click(driver.control(front, CREATE_LINK)["hwnd"])
        chooser = driver.find(title=CHOOSER, pid=launched.pid)
        assert chooser, "no chooser"
        if shot:
            driver.shot(chooser, shot)
        driver.click(driver.control(chooser, EXIT)["hwnd"])  # the name the release proposes
        assert driver.msgbox(pid=launched.pid, answer=YES)["text"].endswith('"Vantrel by Kelm" ?')
        box = driver.msgbox(pid=launched.pid, answer=OK, timeout_ms=15000)
        assert box["text"] == "Shortcuts were successfully created."
        assert launched.wait(timeout=15) is not None
    finally:
        launched.kill()


def test_the_zip_holds_the_program_folder(driver):
    folder = release_folder()
    (archive,) = folder.parent.glob("Vantrel-by-Kelm-*.zip")
    with zipfile.ZipFile(archive) as opened:
        names = opened.namelist()
        assert names == [f"Vantrel by Kelm/{name}" for name in PROGRAM_FILES]
        for name in PROGRAM_FILES:
            assert opened.read(f"Vantrel by Kelm/{name}") == (folder / name).read_bytes(), name
    for built in ("companion/Caddel.exe", "tray/Vantrel.exe", "installer/Welcome.exe",
                  "installer/Uninstal.exe", "shortcut/Stkit432.dll"):
        assert (folder / built.split("/")[1]).read_bytes() == (OUT / "win" / built).read_bytes()
    assert (folder / "Readme.txt").read_bytes() == (ROOT / "package" / "Readme.txt").read_bytes()
    assert (folder / "Instal.log").read_bytes() == CAPTION_LINE


def test_unpacked_from_the_zip_it_installs(driver):
    place = DRIVE_C / "e2e" / "Program Files"
    folder = unpack_release(place)
    programs = unix_path(shell_folder("Programs"))
    start_menu = programs / "Vantrel by Kelm"
    desktop_link = shell_folder("Desktop") + "\\Vantrel by Kelm.lnk"
    shutil.rmtree(start_menu, ignore_errors=True)
    temp = place / "temp"
    temp.mkdir(exist_ok=True)
    try:
        install(driver, folder, temp, shot="start-menu")
        for link, target in LINKS.items():
            resolved = driver.resolve(win_path(start_menu / f"{link}.lnk"))
            assert resolved["path"].lower() == win_path(folder / target).lower()
            assert_points_at_file(start_menu / f"{link}.lnk", folder / target)
        assert driver.resolve(desktop_link)["path"].lower() == win_path(folder / "Vantrel.exe").lower()
        assert_points_at_file(unix_path(desktop_link), folder / "Vantrel.exe")
        assert (folder / "Instal.log").read_bytes() == stamped(
            CAPTION_LINE + expected_block(LINKS, "Vantrel by Kelm", "Vantrel by Kelm", folder))
    finally:
        shutil.rmtree(start_menu, ignore_errors=True)
        unix_path(desktop_link).unlink(missing_ok=True)
        remove_uninstall_entries(win_path(folder))
