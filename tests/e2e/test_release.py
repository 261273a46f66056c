"""The release: a zip of the program folder that installs as a user would install it."""

import shutil
import zipfile

from conftest import shell_folder
from test_installer import (CAPTION_LINE, CHOOSER, EXIT, FRONT_PAGE, CREATE_LINK, OK, YES,
                            assert_points_at_file, expected_block, release_folder, stamped)
from wine import DRIVE_C, OUT, ROOT, Launched, unix_path, win_path

PROGRAM_FILES = ["Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll", "Vantrel.exe",
                 "Welcome.exe", "Welcome.lst"]
LINKS = {"Vantrel by Kelm": "Vantrel.exe", "Vantrel Read Me": "Readme.txt",
         "About Vantrel by Kelm": "Caddel.exe"}


def test_the_zip_holds_the_program_folder(driver):
    folder = release_folder()
    (archive,) = folder.parent.glob("Vantrel-by-Kelm-*.zip")
    with zipfile.ZipFile(archive) as opened:
        names = opened.namelist()
        assert names == [f"Vantrel by Kelm/{name}" for name in PROGRAM_FILES]
        for name in PROGRAM_FILES:
            assert opened.read(f"Vantrel by Kelm/{name}") == (folder / name).read_bytes(), name
    for built in ("companion/Caddel.exe", "tray/Vantrel.exe", "installer/Welcome.exe",
                  "shortcut/Stkit432.dll"):
        assert (folder / built.split("/")[1]).read_bytes() == (OUT / "win" / built).read_bytes()
    assert (folder / "Readme.txt").read_bytes() == (ROOT / "package" / "Readme.txt").read_bytes()
    assert (folder / "Instal.log").read_bytes() == CAPTION_LINE


def test_unpacked_from_the_zip_it_installs(driver):
    (archive,) = release_folder().parent.glob("Vantrel-by-Kelm-*.zip")
    place = DRIVE_C / "e2e" / "Program Files"
    shutil.rmtree(place, ignore_errors=True)
    place.mkdir(parents=True)
    with zipfile.ZipFile(archive) as opened:
        opened.extractall(place)
    folder = place / "Vantrel by Kelm"
    programs = unix_path(shell_folder("Programs"))
    start_menu = programs / "Vantrel by Kelm"
    desktop_link = shell_folder("Desktop") + "\\Vantrel by Kelm.lnk"
    shutil.rmtree(start_menu, ignore_errors=True)
    exe = win_path(folder / "Welcome.exe")
    temp = place / "temp"
    temp.mkdir()
    launched = Launched(exe, f'"{exe}"', env={"Temp": win_path(temp)})
    try:
        front = driver.find(title=FRONT_PAGE, pid=launched.pid)
        assert front, "no front page"
        driver.click(driver.control(front, CREATE_LINK)["hwnd"])
        chooser = driver.find(title=CHOOSER, pid=launched.pid)
        assert chooser, "no chooser"
        driver.shot(chooser, "start-menu")
        driver.click(driver.control(chooser, EXIT)["hwnd"])  # the name the release proposes
        assert driver.msgbox(pid=launched.pid, answer=YES)["text"].endswith('"Vantrel by Kelm" ?')
        box = driver.msgbox(pid=launched.pid, answer=OK, timeout_ms=15000)
        assert box["text"] == "Shortcuts were successfully created."
        assert launched.wait(timeout=15) is not None

        for link, target in LINKS.items():
            resolved = driver.resolve(win_path(start_menu / f"{link}.lnk"))
            assert resolved["path"].lower() == win_path(folder / target).lower()
            assert_points_at_file(start_menu / f"{link}.lnk", folder / target)
        assert driver.resolve(desktop_link)["path"].lower() == win_path(folder / "Vantrel.exe").lower()
        assert_points_at_file(unix_path(desktop_link), folder / "Vantrel.exe")
        assert (folder / "Instal.log").read_bytes() == stamped(
            CAPTION_LINE + expected_block(LINKS, "Vantrel by Kelm", "Vantrel by Kelm"))
    finally:
        launched.kill()
        shutil.rmtree(start_menu, ignore_errors=True)
        unix_path(desktop_link).unlink(missing_ok=True)
