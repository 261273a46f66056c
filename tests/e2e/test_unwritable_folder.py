"""A program folder the user cannot write, as one under Program Files is for a standard user:
the installer's front page and the tray program say so plainly and go no further."""

import subprocess

import pytest

from conftest import shell_folder
from test_installer import CREATE_LINK, WELCOME, installer  # noqa: F401 (a fixture)
from test_tray_startup import companion_requests, own_path_lowered, quoted_companion, requests_after_start
from tray import folder_with_stub_companion, stub_program, tray_folder
from wine import win_path

# Wine's text for error 5, ERROR_ACCESS_DENIED.
ACCESS_DENIED = "Access denied."


def unwritable_text(folder, program: str) -> str:
    # Wine sets LOCALAPPDATA to this shell folder.
    suggested = shell_folder("Local AppData") + "\\Programs\\Vantrel by Kelm"
    return (
        "Files cannot be saved in this folder:\r\n"
        f"{win_path(folder)}\r\n"
        f"Reason: {ACCESS_DENIED}\r\n"
        "\r\n"
        "Vantrel by Kelm keeps its settings in its program folder, so the folder must be somewhere "
        "you can write, such as:\r\n"
        f"{suggested}\r\n"
        f"Move the folder there and run {program} again."
    )


def listing(folder) -> list[str]:
    return sorted(p.name for p in folder.iterdir())


@pytest.fixture
def unwritable():
    """Makes folders unwritable for one test and writable again afterwards. Run as root, Wine
    ignores the read-only mark, so the Linux folder is made immutable: no entry can be made or
    removed in it, while the files already there can still be written."""
    made = []

    def make(folder):
        subprocess.run(["chattr", "+i", str(folder)], check=True, timeout=10)
        made.append(folder)

    yield make
    for folder in made:
        subprocess.run(["chattr", "-i", str(folder)], check=True, timeout=10)


def test_the_front_page_reports_the_failed_check_and_exit_leaves_everything(
        driver, installer, unwritable):
    run = installer("unwritable-installer")
    files, log = listing(run.folder), (run.folder / "Instal.log").read_bytes()
    unwritable(run.folder)
    run.start()
    window = run.front_page()
    label = driver.control(window, WELCOME)
    assert driver.text(label["hwnd"]).decode("utf-8") == (
        "SYSTEM CHECK FAILED\r\n" + unwritable_text(run.folder, "Welcome.exe"))
    button = driver.control(window, CREATE_LINK)
    assert button["text"] == "Exit" and button["visible"] and button["enabled"]
    driver.shot(window, "front-page-check-failed")
    assert run.msgbox(timeout_ms=300) is None

    driver.click(button["hwnd"])
    assert run.launched.wait(timeout=15) == 1
    # No clean-up ran: no removal batch, the log as it was, every file still there, so the
    # user can move the folder and run the installation again.
    assert not any(run.temp.iterdir())
    assert (run.folder / "Instal.log").read_bytes() == log
    assert listing(run.folder) == files
    assert {"Welcome.exe", "Welcome.lst"} <= set(files)


@pytest.mark.parametrize("companion", ["stub", "real"])
def test_the_tray_program_without_settings_reports_the_folder_once_and_ends(
        driver, start_tray, startup_folder, unwritable, companion):
    """The stub logs any start of the companion (into log files made beforehand, as it can
    make none there); the real companion would make the Startup shortcut for "Start" and
    report its own error for "/MakeIni"."""
    folder = tray_folder(f"unwritable-tray-{companion}")
    if companion == "stub":
        (folder / "Caddel.exe").unlink()
        log = stub_program(folder / "Caddel.exe")
        for made in (log, folder / "Caddel.exe.show"):
            made.write_bytes(b"")
    _, startup = startup_folder
    links, files = listing(startup), listing(folder)
    unwritable(folder)
    tray = start_tray(folder)
    box = tray.message(answer=1)
    assert box is not None, "no message"
    assert box["title"] == "Vantrel by Kelm"
    # The driver shows the line ends of a message as \r and \n.
    assert box["text"] == unwritable_text(folder, "Vantrel.exe").replace("\r\n", "\\r\\n")
    assert box["icon"] == "hand" and box["buttons"] == "1"
    assert tray.wait_end() == 0
    assert driver.msgbox(timeout_ms=1000) is None, "a second message, from any program"
    assert tray.no_icon_left()
    assert companion_requests(folder) == []
    assert listing(startup) == links
    assert listing(folder) == files


def test_with_settings_an_unwritable_folder_is_not_tested_and_the_program_runs(
        start_tray, unwritable):
    folder = folder_with_stub_companion("unwritable-with-settings")
    for made in ("Caddel.exe.log", "Caddel.exe.show"):
        (folder / made).write_bytes(b"")
    unwritable(folder)
    tray = start_tray(folder)
    assert [i.caption for i in tray.open_menu()[:2]] == ["1. C:\\ Drive", "2. Not Set"]
    assert tray.message(timeout_ms=300) is None
    assert requests_after_start(folder) == [
        f"{quoted_companion(folder)} Start{own_path_lowered(folder)}"]
