"""The read-me viewer: Caddel "/Readme " followed by a file's path."""

import time

import pytest

from companion import Companion
from wine import ROOT, program_folder, wait_for, win_path

CAPTION = "Vantrel by Kelm - Read Me"
ES_READONLY = 0x0800
ES_MULTILINE = 0x0004
WS_VSCROLL = 0x00200000
WS_HSCROLL = 0x00100000


@pytest.mark.parametrize("switch", ["/Readme", "/README"])
def test_shows_the_file_whole_and_read_only_and_ends_with_the_window(driver, switch):
    folder = program_folder("readme")
    readme = folder / "Read me first.txt"
    content = b"".join(b"Line %03d of the read-me, with tabs\tand blanks  \r\n" % i for i in range(400))
    content += b"Accented \xe9\xe8 bytes\r\nno final line end"
    readme.write_bytes(content)
    shown = content.decode("cp1252").encode()  # the file's letters, as the driver prints them
    viewer = Companion(folder, f"{switch} {win_path(readme)}")
    try:
        window = viewer.window(driver, CAPTION)
        info = driver.info(window)
        left, top, right, bottom = map(int, info["rect"].split())
        assert (right - left, bottom - top) == (598, 358)  # 8970 x 5370 twips at 96 DPI
        style = int(info["style"], 16)
        assert style & 0x00010000 == 0 and style & 0x00020000 == 0  # no maximize, no minimize box

        (box,) = [c for c in driver.controls(window) if c["cls"].upper() == "EDIT"]
        assert driver.text(box["hwnd"]) == shown
        box_style = int(driver.info(box["hwnd"])["style"], 16)
        assert box_style & ES_READONLY and box_style & ES_MULTILINE and box_style & WS_VSCROLL
        assert not box_style & WS_HSCROLL
        client_w, client_h = map(int, info["client"].split())
        l, t, r, b = box["rect"]
        assert l >= 0 and t >= 0 and r <= client_w and b <= client_h, "the box fills the window"
        assert r - l >= client_w - 6 and b - t >= client_h - 6

        driver.key(box["hwnd"], "88", "46")  # X and Delete: typing changes nothing
        assert driver.text(box["hwnd"]) == shown

        driver.close(window)
        assert viewer.wait(timeout=10) == 0, "closing the viewer ends the process"
    finally:
        viewer.kill()


def test_shows_the_shipped_readme(driver):
    folder = program_folder("readme-shipped")
    viewer = Companion(folder, "/Readme " + win_path(folder / "Readme.txt"))
    try:
        window = viewer.window(driver, CAPTION)
        (box,) = [c for c in driver.controls(window) if c["cls"].upper() == "EDIT"]
        shipped = (ROOT / "package" / "Readme.txt").read_bytes()
        assert driver.text(box["hwnd"]) == shipped.decode("cp1252").encode()
        driver.shot(window, "readme-viewer")
    finally:
        viewer.kill()


@pytest.mark.parametrize("argument", ["/Readme", "/Readme ", "/Readme C:\\no such folder\\Readme.txt"])
def test_an_unreadable_file_is_reported_and_ends_the_process(driver, argument):
    folder = program_folder("readme-missing")
    viewer = Companion(folder, argument)
    try:
        box = driver.msgbox(pid=viewer.pid, answer=1)
        assert box, "no message box"
        assert box["title"] == "File missing"
        assert box["text"] == "Error accessing Readme.txt file from the program folder. Cannot continue"
        assert box["icon"] == "hand"
        assert box["buttons"] == "1"
        assert viewer.wait(timeout=10) is not None, "the process ends after the message"
        assert driver.find(title=CAPTION, pid=viewer.pid, timeout_ms=300) is None
    finally:
        viewer.kill()


LEFT_OUT = ("\r\n(The rest of this file is left out: it is longer than a read-me. Open it in a text "
            "editor to read it whole.)")


def test_a_read_me_of_10_mb_shows_at_once_its_first_part_and_says_the_rest_is_left_out(driver):
    folder = program_folder("readme-10mb")
    readme = folder / "Readme.txt"
    line = b"A line of a read-me far longer than any read-me needs, seventy-six bytes.\r\n"
    readme.write_bytes(line * (10 * 1024 * 1024 // len(line) + 1))
    started = time.monotonic()
    viewer = Companion(folder, "/Readme " + win_path(readme))
    try:
        window = viewer.window(driver, CAPTION)
        assert wait_for(lambda: driver.info(window)["visible"] == "1", timeout=5)
        shown_after = time.monotonic() - started
        (box,) = [c for c in driver.controls(window) if c["cls"].upper() == "EDIT"]
        text = driver.text(box["hwnd"])
        # Whole lines up to the 64 KB read, then the note.
        whole = 64 * 1024 // len(line)
        assert text == line * whole + LEFT_OUT.encode(), (len(text), text[-200:])
        driver.shot(window, "readme-viewer-10mb")
        # Measured before: 11.7 s to the window, nothing on screen meanwhile.
        assert shown_after < 1.0, f"shown after {shown_after:.2f} s"
    finally:
        viewer.kill()
