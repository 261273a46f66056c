"""The browser chooser with its input box, and the tray icon chooser, as a user meets them:
found on screen, read control by control and driven by real clicks and keys."""

import subprocess
from pathlib import Path

import xdotool
from companion import Companion
from config import CHANGE_BROWSER, CHANGE_ICON, ConfigWindow
from driver import Driver
from wine import wait_for

BROWSER_CAPTION = "Change default browser"
# Control ids of the browser chooser, top to bottom.
(LBL_CHANGER_BROWSER, LBL_CURRENT_PATH, LBL_CURRENTLY_USING, CMD_USE_EXPLORER, CMD_CHANGE,
 CMD_EXIT, FRA_SEPARATER, LBL_LONG_FILE_NAMES, CHK_LONG_FILE_NAMES) = range(101, 110)

INPUT_CLASS = "VantrelInputBox"
INPUT_OK, INPUT_CANCEL, INPUT_PROMPT, INPUT_FIELD = 1, 2, 100, 101

ICON_CAPTION = "Choose tray icon"
LBL_IDENTIFY, ICON_OK = 101, 1
# Left edges of the four images and their markers, in twips from the client area.
IMAGE_LEFT, IMAGE_TOP, IMAGE_SIZE = (195, 825, 1455, 2100), 600, 480

# The Wine prefix's own windir, as the chooser shows the file manager.
EXPLORER = "c:\\windows\\explorer.exe"
REFUSAL = "Incorrect path. Check spelling and try again."
IDOK, IDYES, IDNO = 1, 6, 7


class Window:
    """A window of a running Caddel, found by class and caption."""

    def __init__(self, driver: Driver, caption: str, cls: str, pid: int, timeout_ms=10000):
        self.driver = driver
        self.pid = pid
        self.window = driver.find(title=caption, cls=cls, pid=pid, timeout_ms=timeout_ms)
        assert self.window, f"no {caption!r} window"

    def controls(self) -> dict[int, dict]:
        return self.driver.controls_by_id(self.window)

    def handle(self, cid: int) -> str:
        return self.controls()[cid]["hwnd"]

    def text(self, cid: int) -> str:
        return self.controls()[cid]["text"]

    def click(self, cid: int, button=1):
        """A real mouse click on the control."""
        xdotool.click(self.driver.centre(self.handle(cid)), button)

    def message(self, answer=None, timeout_ms=5000) -> dict | None:
        return self.driver.msgbox(pid=self.pid, answer=answer, timeout_ms=timeout_ms)

    def gone(self) -> bool:
        return self.driver.gone(self.window)

    def shot(self, name: str) -> Path:
        return self.driver.shot(self.window, name)


class InputBox(Window):
    def __init__(self, driver: Driver, pid: int, title="Select alternate browser"):
        super().__init__(driver, title, INPUT_CLASS, pid)

    def field(self) -> str:
        return self.text(INPUT_FIELD)

    def answer(self, text: str | None, key="RETURN"):
        """Types over the offered text (it opens selected) and presses Enter; None presses
        the key alone (ESCAPE for Cancel)."""
        field = self.handle(INPUT_FIELD)
        if text is not None:
            self.driver.type(field, text)
        self.driver.key(field, key)
        assert self.gone(), "the input box stayed"


class BrowserChooser(Window):
    def __init__(self, driver: Driver, pid: int, process: Companion | None = None):
        super().__init__(driver, BROWSER_CAPTION, "frmChangeBrowser", pid)
        self.process = process

    @classmethod
    def started(cls, driver: Driver, folder: Path) -> "BrowserChooser":
        """Caddel "/changebrowser", as a user starts it."""
        process = Companion(folder, "/changebrowser")
        return cls(driver, process.pid, process)

    def label(self) -> str:
        return self.text(LBL_CURRENTLY_USING)

    def box(self) -> tuple[bool, bool]:
        """(checked, enabled) of the quotes check box."""
        box = self.controls()[CHK_LONG_FILE_NAMES]
        return self.driver.checked(box["hwnd"]), box["enabled"]

    def open_input(self) -> InputBox:
        self.click(CMD_CHANGE)
        return InputBox(self.driver, self.pid)

    def change(self, *entries: str) -> list[dict | None]:
        """Change, answering the input box with each entry in turn while it is refused: the
        messages seen (answered), None for the entry taken. An empty entry is Cancel."""
        self.click(CMD_CHANGE)
        messages = []
        for entry in entries:
            box = InputBox(self.driver, self.pid)
            box.answer(entry or None, key="RETURN" if entry else "ESCAPE")
            messages.append(self.message(answer=IDOK, timeout_ms=1500))
            if messages[-1] is None:
                break
        return messages

    def close(self):
        self.click(CMD_EXIT)
        assert self.gone(), "the browser chooser stayed"


class IconChooser(Window):
    def __init__(self, driver: Driver, pid: int):
        super().__init__(driver, ICON_CAPTION, "frmIcon", pid)

    def _client_origin(self) -> tuple[int, int]:
        info = self.driver.info(self.window)
        left, top, right, bottom = map(int, info["rect"].split())
        width, height = map(int, info["client"].split())
        border = (right - left - width) // 2
        return left + border, bottom - border - height

    def image_centre(self, i: int) -> tuple[int, int]:
        scale = int(self.driver.info(self.window)["dpi"]) / 1440
        x, y = self._client_origin()
        return (x + round((IMAGE_LEFT[i] + IMAGE_SIZE / 2) * scale),
                y + round((IMAGE_TOP + IMAGE_SIZE / 2) * scale))

    def press(self, i: int, button=1):
        """A real press of a mouse button on image i."""
        xdotool.click(self.image_centre(i), button)

    def marked(self) -> int | None:
        """The image whose red marker is on screen, by the marker's pixels."""
        shot = self.shot("icon-chooser-marker")
        # Everything but the marker's red goes black; what stays is the marker's box.
        geometry = subprocess.run(
            ["convert", str(shot), "-fill", "black", "+opaque", "#FF0000", "-format", "%@",
             "info:"], capture_output=True, text=True, check=True, timeout=30).stdout
        size, x, _ = geometry.replace("+", " ").split(" ", 2)
        if size.startswith("0x0") or int(size.split("x")[0]) < 20:
            return None
        left = self._client_origin()[0] - self.driver.rect(self.window)[0]
        centre = int(x) - left + int(size.split("x")[0]) / 2
        scale = int(self.driver.info(self.window)["dpi"]) / 1440
        centres = [(l + IMAGE_SIZE / 2) * scale for l in IMAGE_LEFT]
        return min(range(4), key=lambda i: abs(centres[i] - centre))

    def close(self):
        self.click(ICON_OK)
        assert self.gone(), "the icon chooser stayed"


def open_chooser(config: ConfigWindow, which: str):
    """Presses Change Icon or Change Browser; the configuration window hides meanwhile."""
    config.mouse_click(CHANGE_ICON if which == "icon" else CHANGE_BROWSER)
    chooser = (IconChooser if which == "icon" else BrowserChooser)(config.driver, config.pid)
    assert wait_for(lambda: config.driver.info(config.window)["visible"] == "0", timeout=3), \
        "the configuration window stayed on screen"
    return chooser


def back_in_config(config: ConfigWindow) -> bool:
    """The configuration window on screen again and usable."""
    def shown():
        info = config.driver.info(config.window)
        return info["visible"] == "1" and info["enabled"] == "1"
    return wait_for(shown, timeout=3)

