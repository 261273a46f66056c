"""The companion, Caddel.exe, started from a program folder as the tray program starts it."""

from pathlib import Path

from driver import Driver
from wine import Launched, win_path


class Companion(Launched):
    """Caddel.exe's path unquoted, a blank and the argument text (the path alone for None)."""

    def __init__(self, folder: Path, argument_text: str | None = None):
        caddel = win_path(folder / "Caddel.exe")
        super().__init__(caddel, caddel if argument_text is None else f"{caddel} {argument_text}")
        self.argument_text = argument_text

    def window(self, driver: Driver, title: str, cls: str | None = None, timeout_ms=10000) -> str:
        """Its window with the caption (and class), once it opens."""
        window = driver.find(title=title, cls=cls, pid=self.pid, timeout_ms=timeout_ms)
        assert window, f"no {title!r} window for {self.argument_text!r}"
        return window
