"""The configuration window and the show-path window as a user meets them: started by
"/Configuration", driven by real clicks and keys, read control by control."""

import time
from pathlib import Path

import xdotool
from companion import Companion
from driver import Driver
from tray import settings_text, write_lines
from wine import program_folder, wait_for, wine

CAPTION = "Vantrel by Kelm"
SHOW_PATH_CAPTION = "ShowPath"

# Control ids of the configuration window, as companion/frmConfigIds.h numbers them.
FORM_TITLE, HELP, DEFAULT_HEADING, NAME_HEADING, PATH_HEADING = range(101, 106)
OPT_DEFAULT, LBL_NUMBER, TXT_NAME, CMD_SET_PATH = 110, 120, 130, 140
(DIRECTORIES, DRIVE, CHANGE_ICON, CHANGE_BROWSER, REFRESH, SHOW_PATH, DONE, IMG_DEFAULT,
 IMG_NAME, IMG_SET_PATH, FRA_HELP, LBL_HELP, DUMMY) = range(150, 163)
# The labels of no size that name the name boxes for a screen reader.
LBL_NAME_BOX = 170

# Control ids of the show-path window.
SP_DEFAULT_HEADING, SP_NAME_HEADING, SP_PATH_HEADING, SP_EXPLANATION, SP_DONE = range(101, 106)
LBL_CHECK, LBL_NUMBERS, LBL_FRIENDLY_NAME, TXT_PATH, CMD_REMOVE = 110, 120, 130, 140, 150

# The window background and the caption text are white in the standard scheme; the button
# face is not.
WHITE = "FFFFFF"


def config_folder(name: str, **settings) -> Path:
    """A program folder with Caddel.exe and, when settings are given, a Vantrel.ini."""
    folder = program_folder(name)
    if settings:
        write_lines(folder / "Vantrel.ini", *settings_text(**settings))
    return folder


def mostly_white(driver: Driver, hwnd: str) -> bool:
    left, top, right, bottom = driver.rect(hwnd)
    return driver.pixels(hwnd, WHITE)[WHITE] > (right - left) * (bottom - top) // 2


class ConfigWindow:
    """Caddel "/Configuration" started as the tray program starts it, and its window."""

    def __init__(self, driver: Driver, folder: Path, window: str | None = None):
        """Starts Caddel, or takes a window that another program started."""
        self.driver = driver
        self.folder = folder
        self.process = None
        if window is None:
            self.process = Companion(folder, "/Configuration")
            window = self.process.window(driver, CAPTION, "frmConfig")
        self.window = window
        self.pid = int(driver.info(window)["pid"])
        self._handles = {}

    # Reading ----------------------------------------------------------------------------

    def handle(self, cid: int) -> str:
        if cid not in self._handles:
            self._handles = {c["id"]: c["hwnd"] for c in self.driver.controls(self.window)}
        return self._handles[cid]

    def controls(self) -> dict[int, dict]:
        return self.driver.controls_by_id(self.window)

    def names(self) -> list[str]:
        controls = self.controls()
        return [controls[TXT_NAME + i]["text"] for i in range(8)]

    def options(self) -> list[tuple[bool, bool]]:
        """(selected, enabled) of each default option."""
        states = []
        for i in range(8):
            info = self.driver.info(self.handle(OPT_DEFAULT + i))
            states.append((self.driver.checked(self.handle(OPT_DEFAULT + i)), info["enabled"] == "1"))
        return states

    def name_colour(self, row: int) -> str:
        """"window" or "face": the background of a name box, by its pixels."""
        return "window" if mostly_white(self.driver, self.handle(TXT_NAME + row)) else "face"

    def folder_items(self) -> list[str]:
        return self.driver.items(self.folder_list())[0]

    def folder_list(self) -> str:
        """The list box inside the folder list."""
        controls = self.driver.controls(self.window)
        inner = [c["hwnd"] for c in controls if c["cls"].lower() == "listbox"]
        assert inner, "no list box in the folder list"
        return inner[0]

    def help(self) -> tuple[str, str]:
        controls = self.controls()
        return controls[FRA_HELP]["text"], controls[LBL_HELP]["text"]

    def height(self) -> int:
        left, top, right, bottom = self.driver.rect(self.window)
        return bottom - top

    # Acting -----------------------------------------------------------------------------

    def click(self, cid: int):
        self.driver.click(self.handle(cid))

    def mouse_click(self, cid: int, button=1, dx=0, dy=0):
        x, y = self.centre(cid)
        xdotool.click((x + dx, y + dy), button)

    def centre(self, cid: int) -> tuple[int, int]:
        return self.driver.centre(self.handle(cid))

    def type_name(self, row: int, text: str, clear=True):
        """Clicks into the name box, deletes its text with real keys and types."""
        self.mouse_click(TXT_NAME + row)
        box = self.handle(TXT_NAME + row)
        if clear:
            self.driver.key(box, "END", *["BACK"] * 25)
        self.driver.type(box, text)
        time.sleep(0.2)

    def open_folder(self, name: str, key=False):
        """Opens an entry of the folder list: a double click, or a click and Enter."""
        items = self.folder_items()
        assert name in items, f"{name!r} not in {items}"
        index = items.index(name)
        # The arrows highlight without opening and scroll the entry into view, as a user
        # scrolls to it in a long list.
        self.driver.key(self.folder_list(), "HOME", *["DOWN"] * index)
        if key:
            self.driver.key(self.folder_list(), "RETURN")
        else:
            self.driver.list_click(self.folder_list(), index, double=True)
        assert wait_for(lambda: self.driver.items(self.folder_list())[0] != items, timeout=5), \
            f"{name!r} did not open"

    def message(self, answer=None, timeout_ms=5000) -> dict | None:
        return self.driver.msgbox(pid=self.pid, answer=answer, timeout_ms=timeout_ms)

    def done(self) -> int | None:
        """Presses Done; the exit code once the process has ended."""
        self.click(DONE)
        if self.process is None:
            assert self.driver.gone(self.window), "the window stayed after Done"
            return 0
        return self.process.wait(timeout=10)

    def kill(self):
        """Ends the process, also one that another program started."""
        if self.process is not None:
            self.process.kill()
        else:
            wine(["taskkill", "/F", "/PID", self.pid], timeout=20)
