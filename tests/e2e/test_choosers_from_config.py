"""Both choosers over the configuration window: it hides while one is open and comes back
with everything the user typed, also when a chooser could not write its file."""

import subprocess

import pytest

import xdotool
from choosers import EXPLORER, BrowserChooser, back_in_config, open_chooser
from config import config_folder
from tray import stub_program
from wine import wait_for, win_path


def test_the_browser_chooser_is_modal_and_the_window_comes_back(driver, open_config):
    window = open_config(config_folder("choosers-modal", mode="Normal"))
    chooser = open_chooser(window, "browser")
    assert isinstance(chooser, BrowserChooser)
    assert driver.info(window.window)["enabled"] == "0"
    assert chooser.label() == EXPLORER
    xdotool.key("alt+o")  # Done by its access key
    assert chooser.gone()
    assert back_in_config(window)
    assert window.done() == 0


@pytest.mark.parametrize("which", ["icon", "browser"])
def test_a_file_that_cannot_be_written_is_reported_and_nothing_is_lost(driver, open_config,
                                                                       which):
    window = open_config(config_folder(f"choosers-unwritable-{which}", mode="Normal"))
    window.type_name(1, "Unsaved name")
    blocked = window.folder / ("NewIcon" if which == "icon" else "Browser.txt")
    blocked.mkdir()  # a folder in the file's place refuses the write whoever runs the test
    (blocked / "kept").write_bytes(b"kept")

    chooser = open_chooser(window, which)
    if which == "icon":
        chooser.press(2)
    else:
        program = window.folder.parent / "Web Browser" / "web.exe"
        stub_program(program)
        chooser.open_input().answer(win_path(program))  # taken, then the write fails
    report = chooser.message(answer=1)
    assert report, "the failed write was not reported"
    assert report["title"] == "Vantrel by Kelm" and report["icon"] == "hand"
    # The driver prints the line ends as \r\n.
    assert report["text"].startswith(f"Cannot write {win_path(blocked)}\\r\\n")
    assert "denied" in report["text"].lower()
    if which == "icon":
        assert chooser.marked() == 0  # back on the icon in force
        assert "TrayIcon" not in (window.folder / "Vantrel.ini").read_text()
    else:
        assert chooser.label() == EXPLORER
        assert chooser.box() == (False, False)
    assert (blocked / "kept").read_bytes() == b"kept"
    chooser.close()

    assert back_in_config(window), "the configuration window did not come back"
    assert window.names()[1] == "Unsaved name"
    assert window.done() == 0
    assert b"\r\n2=Unsaved name\r\n" in (window.folder / "Vantrel.ini").read_bytes()


def test_a_picture_whose_setting_cannot_be_saved_is_not_shown_either(driver, open_config):
    window = open_config(config_folder("choosers-unsaved-icon", mode="Normal"))
    settings = window.folder / "Vantrel.ini"
    before = settings.read_bytes()
    chooser = open_chooser(window, "icon")
    # Wine as root writes read-only files; an immutable one refuses as Windows does.
    subprocess.run(["chattr", "+i", settings], check=True, timeout=10)
    try:
        chooser.press(2)
        report = chooser.message(answer=1)
        assert report, "the failed save was not reported"
        assert report["text"].startswith(f"Cannot write {win_path(settings)}\\r\\n")
        assert report["text"].endswith("The tray icon stays as it was.")
        # Told the new picture first, the tray program is sent back to the one the file
        # still names, which the next start shows.
        assert chooser.marked() == 0
        assert (window.folder / "NewIcon").read_bytes() == b"0\r\n"
    finally:
        subprocess.run(["chattr", "-i", settings], timeout=10)
    assert settings.read_bytes() == before
    chooser.press(3)  # writable again: saved and shown
    assert wait_for(lambda: (window.folder / "NewIcon").read_bytes() == b"3\r\n", timeout=3)
    assert settings.read_bytes().endswith(b"[TrayIcon]\r\nDefault=3\r\n")
    chooser.close()
    assert back_in_config(window)
    assert window.done() == 0
