"""The browser chooser started by "/changebrowser": what it loads, the input box's refusals,
the file manager chosen again, and the quotes file that follows the check box."""

import pytest

import xdotool
from choosers import (CHK_LONG_FILE_NAMES, CMD_USE_EXPLORER, EXPLORER, IDNO, IDOK, IDYES,
                      REFUSAL, BrowserChooser, InputBox, INPUT_PROMPT,
                      LBL_CHANGER_BROWSER, LBL_CURRENT_PATH, LBL_LONG_FILE_NAMES, CMD_CHANGE,
                      CMD_EXIT)
from tray import stub_program, write_lines
from wine import program_folder, wait_for, win_path


def browser_folder(name, browser=None, quotes=False):
    """A program folder, and a stub browser at "<parent>\\Web Browser\\WEB.exe" whose path
    Browser.txt names with blanks around it when asked."""
    folder = program_folder(name)
    program = folder.parent / "Web Browser" / "WEB.exe"
    stub_program(program)
    if browser is not None:
        write_lines(folder / "Browser.txt", browser.format(program=win_path(program)), "second")
    if quotes:
        (folder / "Quotes").write_bytes(b"")
    return folder, win_path(program)


@pytest.fixture
def chooser(driver):
    """Starts the chooser for a folder; ends it however a scenario left it."""
    started = []

    def start(folder):
        started.append(BrowserChooser.started(driver, folder))
        return started[-1]

    yield start
    for each in started:
        for _ in range(5):  # message boxes left open by a failed scenario
            if not each.process.running() or not each.message(answer=IDNO, timeout_ms=200):
                break
        each.process.kill()


def test_window_with_a_valid_browser_file(driver, chooser):
    folder, program = browser_folder("browser-load", browser="  {program}  ", quotes=True)
    window = chooser(folder)
    controls = window.controls()
    assert driver.info(window.window)["visible"] == "1"
    assert [controls[c]["text"] for c in (CMD_USE_EXPLORER, CMD_CHANGE, CMD_EXIT)] == [
        "&Use Explorer.exe", "C&hange", "D&one"]
    assert controls[LBL_CURRENT_PATH]["text"] == "Current default browser path:"
    assert controls[LBL_CHANGER_BROWSER]["text"].startswith("Vantrel by Kelm uses Explorer.exe")
    assert controls[LBL_LONG_FILE_NAMES]["text"].endswith("try again with or without quotes.")
    assert controls[CHK_LONG_FILE_NAMES]["text"] == (
        "Browser requires long folder name paths to be in quotes")
    # Trimmed and lower-cased; the box ticked because Quotes is there, which stays.
    assert window.label() == program.lower()
    assert window.box() == (True, True)
    assert (folder / "Quotes").exists()
    assert (folder / "Browser.txt").read_bytes() == f"  {program}  \r\nsecond\r\n".encode()
    # The whole window on screen: the check box is not cut off by the bottom edge.
    assert driver.rect(controls[CHK_LONG_FILE_NAMES]["hwnd"])[3] < driver.rect(window.window)[3]
    window.shot("browser-chooser")


@pytest.mark.parametrize("browser, quotes, browser_kept, quotes_kept", [
    ("C:\\Gone\\browser.exe", True, False, False),  # a removed program: both files go
    ("  ", True, False, False),  # blank after trimming: too short to be a program
    (None, True, None, True),  # no file: Quotes is left alone
    ("", True, True, True),  # an empty file cannot be read: both stay
])
def test_load_without_a_valid_browser_shows_the_file_manager(chooser, browser, quotes,
                                                            browser_kept, quotes_kept):
    folder, _ = browser_folder("browser-stale", quotes=quotes)
    if browser == "":
        (folder / "Browser.txt").write_bytes(b"")
    elif browser is not None:
        write_lines(folder / "Browser.txt", browser)
    window = chooser(folder)
    assert window.label() == EXPLORER
    assert window.box() == (False, False)
    assert (folder / "Browser.txt").exists() == bool(browser_kept)
    assert (folder / "Quotes").exists() == quotes_kept


def test_change_refuses_until_a_program_is_named_and_keeps_its_case(driver, chooser):
    folder, program = browser_folder("browser-change")
    (folder.parent / "Web Browser" / "start.bat").write_bytes(b"@echo off\r\n")
    window = chooser(folder)
    window.click(CMD_CHANGE)
    box = InputBox(driver, window.pid)
    assert box.text(INPUT_PROMPT) == "Enter the full path of the browser to be used."
    assert box.field() == EXPLORER
    # The input box opens 500 twips right of and below the chooser's corner.
    offset = round(500 * int(driver.info(window.window)["dpi"]) / 1440)
    assert driver.rect(box.window)[:2] == tuple(v + offset for v in driver.rect(window.window)[:2])
    box.shot("input-box")

    refused = [
        "C:\\a.ex",  # fewer than 8 characters
        win_path(folder.parent / "Web Browser" / "missing.exe"),
        win_path(folder.parent / "Web Browser" / "start.bat"),  # there, but no program
    ]
    for entry in refused:
        box.answer(entry)
        message = window.message(answer=1)
        assert message and (message["title"], message["text"], message["icon"]) == (
            "Path error", REFUSAL, "hand")
        box = InputBox(driver, window.pid)
        assert box.field() == entry  # offered again for correction

    typed = program[:-4] + ".EXE"
    box.answer(typed)
    assert window.message(timeout_ms=1000) is None
    assert (folder / "Browser.txt").read_bytes() == typed.encode() + b"\r\n"
    assert window.label() == typed
    assert window.box() == (False, True)
    assert not (folder / "Quotes").exists()


def test_cancel_after_a_refusal_offers_the_browser_in_force(driver, chooser):
    folder, program = browser_folder("browser-cancel", browser="{program}")
    window = chooser(folder)
    assert window.change("C:\\No\\such.exe", "")[0]["text"] == REFUSAL
    window.click(CMD_CHANGE)
    box = InputBox(driver, window.pid)
    assert box.field() == program.lower()
    box.answer(None, key="ESCAPE")
    assert (folder / "Browser.txt").read_bytes() == program.encode() + b"\r\nsecond\r\n"


def test_the_file_manager_typed_in_any_case_ends_like_use_explorer(chooser):
    folder, _ = browser_folder("browser-explorer-typed", browser="{program}", quotes=True)
    window = chooser(folder)
    assert window.box() == (True, True)
    assert window.change("C:\\WINDOWS\\Explorer.EXE") == [None]
    assert window.label() == "C:\\WINDOWS\\Explorer.EXE"
    assert window.box() == (False, False)
    assert not (folder / "Browser.txt").exists()
    assert not (folder / "Quotes").exists()


@pytest.mark.parametrize("answer, browser_file", [
    (IDNO, True),
    (IDYES, True),
    (IDYES, False),  # already absent: the window still shows the file manager
])
def test_use_explorer(driver, chooser, answer, browser_file):
    folder, program = browser_folder("browser-use-explorer", quotes=True,
                                     browser="{program}" if browser_file else None)
    window = chooser(folder)
    if browser_file:
        assert window.box() == (True, True)
    # Alt+U, the button's access key, with the real keyboard.
    xdotool.key("alt+u")
    question = window.message(answer=answer)
    assert question and (question["title"], question["text"], question["icon"],
                         question["buttons"], question["default"]) == (
        "Confirm change", "Do you want to set Explorer.exe as the default browser.", "none",
        f"{IDYES},{IDNO}", str(IDNO))
    if answer == IDNO:
        assert window.label() == program.lower()
        assert window.box() == (True, True)
        assert (folder / "Browser.txt").exists() and (folder / "Quotes").exists()
    else:
        assert window.label() == EXPLORER
        assert window.box() == (False, False)
        assert not (folder / "Browser.txt").exists()
        # Unticking deleted Quotes; with no box to untick it stays, as the steps stop early.
        assert (folder / "Quotes").exists() == (not browser_file)


def test_the_check_box_makes_and_removes_quotes_at_once_or_says_why_not(chooser):
    folder, program = browser_folder("browser-quotes")
    window = chooser(folder)
    assert window.change(program) == [None]
    quotes = folder / "Quotes"
    window.click(CHK_LONG_FILE_NAMES)
    assert wait_for(quotes.exists, timeout=2) and quotes.read_bytes() == b""
    window.click(CHK_LONG_FILE_NAMES)
    assert wait_for(lambda: not quotes.exists(), timeout=2)
    quotes.mkdir()  # a folder in the file's place refuses it: reported, the box left as it was
    window.click(CHK_LONG_FILE_NAMES)
    report = window.message(answer=IDOK)
    assert report, "the failed write was not reported"
    assert report["text"].startswith(f"Cannot write {win_path(quotes)}\\r\\n")
    assert report["text"].endswith("The quotes setting stays as it was.")
    assert window.box() == (False, True)
    assert quotes.is_dir()


@pytest.mark.parametrize("how", ["done", "close box", "escape"])
def test_closing_the_window_ends_the_process(driver, chooser, how):
    folder, _ = browser_folder("browser-close")
    window = chooser(folder)
    if how == "done":
        window.click(CMD_EXIT)
    elif how == "close box":
        driver.close(window.window)
    else:
        driver.key(window.handle(CMD_CHANGE), "ESCAPE")
    assert window.process.wait(timeout=10) == 0
    assert not (folder / "Browser.txt").exists() and not (folder / "Vantrel.ini").exists()

