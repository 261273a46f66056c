"""The tray program as a user meets it: its icon in Wine's system tray, clicked with the
real mouse, its pop-up menu read from inside the process and its entries clicked."""

import shutil
from dataclasses import dataclass, field
from pathlib import Path

import xdotool
from driver import Driver
from wine import BUILD, DRIVE_C, TOOLS, Launched, program_folder, wait_for, win_path, wine

TRAY_CLASS = "__winex11_standalone_tray"
ICON_CLASS = "__winex11_tray_icon"
PICTURE_COLOURS = {101: "F4C542", 102: "4F8FE8", 103: "4CC25A", 104: "E84F4F"}


def install_menu_reader() -> None:
    for name in ("menuread.exe", "menuhook.dll"):
        shutil.copy2(BUILD / "tests" / "e2e" / "tools" / name, TOOLS / name)


def tray_folder(name: str, caddel=True) -> Path:
    """A ProgramFolder with the tray program beside the companion (or without it)."""
    folder = program_folder(name)
    shutil.copy2(BUILD / "tray" / "Vantrel.exe", folder)
    if not caddel:
        (folder / "Caddel.exe").unlink()
    return folder


def folder_with_stub_companion(name: str, **settings) -> Path:
    """A ProgramFolder whose Caddel.exe only logs how it was started, with settings."""
    folder = tray_folder(name)
    (folder / "Caddel.exe").unlink()
    stub_program(folder / "Caddel.exe")
    write_lines(folder / "Vantrel.ini", *settings_text(**settings))
    return folder


def write_lines(path: Path, *lines: str) -> None:
    path.write_bytes("".join(line + "\r\n" for line in lines).encode("cp1252"))


def settings_text(captions=None, paths=None, mode="Normal", default="1", icon=None) -> list[str]:
    captions = captions or ["C:\\ Drive"] + ["Not Set"] * 7
    paths = paths or ["C:\\"] + [""] * 7
    lines = ["[Caption]"] + [f"{i + 1}={c}" for i, c in enumerate(captions)] + [""]
    lines += ["[Path]"] + [f"{i + 1}={p}" for i, p in enumerate(paths)] + [""]
    lines += ["[Mode]", f"ExplorerMode={mode}", "", "[LeftClick]", f"Default={default}"]
    if icon is not None:
        lines += ["", "[TrayIcon]", f"Default={icon}"]
    return lines


@dataclass
class MenuItem:
    depth: int
    kind: str
    checked: bool
    enabled: bool
    rect: tuple
    caption: str
    default: bool = False
    children: list = field(default_factory=list)
    highlighted: bool = False
    picture: str = "-"  # "drawn" by the program on request, a "bitmap", or none


def parse_menus(text: str) -> list[list[MenuItem]]:
    """Every open menu window: its items, submenu items nested under their entry."""
    menus = []
    for line in text.splitlines():
        if line.startswith("menu\t"):
            menus.append([])
            continue
        if not line.strip() or not menus:
            continue
        depth, kind, checked, enabled, default, left, top, right, bottom, hilite, picture, \
            caption = line.split("\t", 11)
        item = MenuItem(int(depth), kind, checked == "1", enabled == "1",
                        (int(left), int(top), int(right), int(bottom)), caption, default == "1",
                        highlighted=hilite == "1", picture=picture)
        parent = menus[-1]
        for _ in range(item.depth):
            parent = parent[-1].children
        parent.append(item)
    return menus


class Tray:
    """One running tray program, started as the Startup shortcut or a user would start it,
    with a test windir (holding a stub explorer.exe) and a test temp folder."""

    def __init__(self, driver: Driver, folder: Path, windir: Path, temp: Path, arguments=""):
        self.driver = driver
        self.folder = folder
        self.windir = windir
        self.temp = temp
        exe = win_path(folder / "Vantrel.exe")
        self.process = Launched(exe, f"{exe} {arguments}" if arguments else exe, env={"windir": win_path(windir), "temp": win_path(temp),
                                               "Temp": win_path(temp)})

    # The icon ---------------------------------------------------------------------------

    def tray_window(self, timeout_ms=0) -> str | None:
        """Wine's tray window, shown while it holds an icon."""
        return self.driver.find(cls=TRAY_CLASS, timeout_ms=timeout_ms)

    def icons(self) -> list[str]:
        tray = self.tray_window()
        if tray is None:
            return []
        return [c["hwnd"] for c in self.driver.controls(tray) if c["cls"] == ICON_CLASS and c["visible"]]

    def icon(self, index=-1) -> str:
        icons = wait_for(self.icons, timeout=10)
        assert icons, "the tray program shows no icon"
        return icons[index]

    def icon_centre(self, index=-1) -> tuple[int, int]:
        return self.driver.centre(self.icon(index))

    def picture(self, index=-1) -> int:
        """Which of the four tray pictures the icon shows, by its colour."""
        counts = self.driver.pixels(self.icon(index), *PICTURE_COLOURS.values())
        best = max(PICTURE_COLOURS, key=lambda p: counts[PICTURE_COLOURS[p]])
        assert counts[PICTURE_COLOURS[best]] > 20, counts
        return best

    def point_at(self, index=-1) -> None:
        """Brings the pointer onto the icon from elsewhere, so that the icon hears it."""
        xdotool.move((0, 0), self.icon_centre(index))

    def click(self, button: int, index=-1, double=False) -> None:
        xdotool.click(self.icon_centre(index), button, double)

    # The menu ---------------------------------------------------------------------------

    def read_menus(self, timeout_ms=5000) -> list[list[MenuItem]] | None:
        result = wine([TOOLS / "menuread.exe", timeout_ms], timeout=timeout_ms / 1000 + 20)
        if result.returncode != 0:
            return None
        return parse_menus(result.stdout.decode("utf-8"))

    def open_menu(self) -> list[MenuItem]:
        """Right-clicks the icon and gives the pop-up menu's items as shown. Under load,
        Wine's notification area now and then drops a click that comes just after a
        menu closed; a second click is what a user would do."""
        for wait_ms in (3000, 5000):
            self.click(3)
            menus = self.read_menus(wait_ms)
            if menus:
                return menus[0]
        raise AssertionError("no menu popped up")

    def menu_window(self, timeout_ms=0) -> str | None:
        return self.driver.find(cls="#32768", timeout_ms=timeout_ms)

    def entry(self, caption: str) -> MenuItem:
        """The entry of that caption once an open menu shows it."""
        def shown():
            for items in self.read_menus() or []:
                for item in items:
                    if item.caption == caption and item.rect[2] > item.rect[0]:
                        return item
            return None

        item = wait_for(shown, timeout=5)
        assert item is not None, f"no entry {caption!r} on screen"
        return item

    def choose(self, *captions: str, button=1) -> None:
        """Clicks the entries one after another, opening submenus on the way."""
        for caption in captions:
            left, top, right, bottom = self.entry(caption).rect
            xdotool.click(((left + right) // 2, (top + bottom) // 2), button)

    def dismiss_menu(self) -> None:
        menu = self.menu_window()
        if menu:
            self.driver.key(menu, "ESCAPE")
            assert self.driver.gone(menu), "the menu did not close"

    # Messages and the end ---------------------------------------------------------------

    def message(self, answer=1, timeout_ms=5000) -> dict | None:
        return self.driver.msgbox(pid=self.process.pid, answer=answer, timeout_ms=timeout_ms)

    def wait_end(self, timeout=10) -> int | None:
        return self.process.wait(timeout)

    def stop(self) -> None:
        """Ends the program from outside, as a log-off does, and then for sure."""
        if self.process.running():
            wine(["taskkill", "/PID", self.process.pid], timeout=20)
            if self.process.wait(timeout=5) is None:
                self.process.kill()

    def no_icon_left(self) -> bool:
        return wait_for(lambda: not self.icons(), timeout=5)

    # The hidden window and the taskbar ---------------------------------------------------

    def hidden_window(self) -> str:
        """The program's hidden window, which owns the icon."""
        window = self.driver.find(cls="frmBringItUp", pid=self.process.pid, hidden=True)
        assert window, "no hidden window"
        return window

    def remove_icon_from_outside(self) -> None:
        """Takes the icon (uID 1) out of the notification area, as a taskbar that ends does."""
        self.driver.tray_remove(self.hidden_window(), 1)


def read_log(path: Path) -> list[str]:
    """The command lines a stub was started with, one a line (CR LF)."""
    if not path.exists():
        return []
    data = path.read_bytes()
    assert data.endswith(b"\r\n") or not data, data
    return data.decode("utf-8").split("\r\n")[:-1]


def stub_program(path: Path) -> Path:
    """The logging stub at the given place; its log is the path with ".log" added."""
    path.parent.mkdir(parents=True, exist_ok=True)
    shutil.copy2(TOOLS / "stub.exe", path)
    return Path(str(path) + ".log")


def test_places(name: str) -> tuple[Path, Path]:
    """A fresh test windir with a stub explorer.exe, and a fresh temp folder."""
    base = DRIVE_C / "e2e-env" / name
    if base.exists():
        shutil.rmtree(base)
    windir = base / "Windows"
    temp = base / "Temp"
    temp.mkdir(parents=True)
    stub_program(windir / "explorer.exe")
    return windir, temp
