"""The test driver: finds, reads and drives the windows of the real programs."""

import subprocess
from pathlib import Path

import xdotool
from wine import SHOTS, TOOLS, win_path, wine


def fields(out: str) -> dict[str, str]:
    """The tool's "name=value" lines."""
    return dict(line.split("=", 1) for line in out.splitlines() if "=" in line)


class Driver:
    def _run(self, *args, timeout=30):
        """The driver's exit code and output. The driver names every failure of its own on
        its error output; a run that fails with nothing said is Wine ending it before it ran,
        as it now and then does under load, and is made again."""
        for _ in range(3):
            result = wine([TOOLS / "driver.exe", *args], timeout=timeout, errors=True)
            if result.returncode == 0 or result.stdout or result.stderr:
                break
        return result.returncode, result.stdout.decode("utf-8")

    def _ok(self, *args):
        code, out = self._run(*args)
        assert code == 0, f"driver {' '.join(map(str, args))} failed ({code}): {out}"
        return out

    def find(self, title=None, cls=None, pid=None, timeout_ms=5000, hidden=False):
        args = ["find", "--timeout", timeout_ms]
        if hidden:
            args += ["--hidden", 1]
        if title is not None:
            args += ["--title", title]
        if cls is not None:
            args += ["--class", cls]
        if pid is not None:
            args += ["--pid", pid]
        code, out = self._run(*args, timeout=timeout_ms / 1000 + 20)
        return out.strip() if code == 0 else None

    def gone(self, hwnd, timeout_ms=5000) -> bool:
        code, _ = self._run("gone", hwnd, "--timeout", timeout_ms, timeout=timeout_ms / 1000 + 20)
        return code == 0

    def info(self, hwnd) -> dict:
        return fields(self._ok("info", hwnd))

    def rect(self, hwnd) -> tuple[int, int, int, int]:
        """Left, top, right and bottom of the window on the screen."""
        return tuple(map(int, self.info(hwnd)["rect"].split()))

    def centre(self, hwnd) -> tuple[int, int]:
        left, top, right, bottom = self.rect(hwnd)
        return (left + right) // 2, (top + bottom) // 2

    def controls(self, hwnd) -> list[dict]:
        rows = []
        for line in self._ok("controls", hwnd).splitlines():
            if not line.strip():
                continue
            handle, cid, cls, visible, enabled, left, top, right, bottom, *text = line.split("\t")
            rows.append(
                dict(hwnd=handle, id=int(cid), cls=cls, visible=visible == "1", enabled=enabled == "1",
                     rect=(int(left), int(top), int(right), int(bottom)), text="\t".join(text))
            )
        return rows

    def controls_by_id(self, hwnd) -> dict[int, dict]:
        return {c["id"]: c for c in self.controls(hwnd)}

    def control(self, hwnd, cid) -> dict:
        for row in self.controls(hwnd):
            if row["id"] == cid:
                return row
        raise AssertionError(f"no control {cid} in {hwnd}")

    def text(self, hwnd) -> bytes:
        out = TOOLS / "text.out"
        out.unlink(missing_ok=True)
        self._ok("text", hwnd, "--out", win_path(out))
        return out.read_bytes()

    def click(self, hwnd):
        self._ok("click", hwnd)

    def key(self, hwnd, *keys):
        self._ok("key", hwnd, *keys)

    def focus(self, hwnd) -> str:
        return self._ok("focus", hwnd).strip()

    def foreground(self) -> str:
        return self._ok("foreground").strip()

    def msgbox(self, pid=None, answer=None, timeout_ms=5000) -> dict | None:
        args = ["msgbox", "--timeout", timeout_ms]
        if pid is not None:
            args += ["--pid", pid]
        if answer is not None:
            args += ["--answer", answer]
        code, out = self._run(*args, timeout=timeout_ms / 1000 + 20)
        if code != 0:
            return None
        return fields(out)

    def pixels(self, hwnd, *colours) -> dict:
        args = ["pixels", hwnd]
        for colour in colours:
            args += ["--rgb", colour]
        out = self._ok(*args)
        return {k.upper(): int(v) for k, v in fields(out).items()}

    def shot(self, hwnd, name: str) -> Path:
        """A PNG of the window (or of the screen for "0") under build/run/shots."""
        bmp = TOOLS / "shot.bmp"
        self._ok("shot", hwnd, win_path(bmp))
        SHOTS.mkdir(parents=True, exist_ok=True)
        png = SHOTS / f"{name}.png"
        subprocess.run(["/usr/bin/convert", str(bmp), str(png)], check=True, timeout=30)
        return png

    def resolve(self, link: str) -> dict:
        """Where a shortcut file points: path= and arguments=."""
        return fields(self._ok("resolve", link))

    def make_link(self, dll: str, folder: str, name: str, target: str):
        """A shortcut NAME.lnk made by that Stkit432.dll in FOLDER, relative to the Start Menu
        programs folder ("..\\..\\Desktop": the Desktop), leading to TARGET."""
        self._ok("makelink", dll, folder, name, target)

    def items(self, hwnd) -> tuple[list[str], int]:
        """A list box's items and the selected index (-1 for none)."""
        items, selected = [], None
        for line in self._ok("items", hwnd).splitlines():
            key, _, value = line.partition("=")
            if key == "item":
                items.append(value)
            elif key == "selected":
                selected = int(value)
        return items, selected

    def type(self, hwnd, text: str):
        """Posts the characters as typed keys."""
        self._ok("type", hwnd, text)

    def paste(self, hwnd, text: str):
        self._ok("paste", hwnd, text)

    def settext(self, hwnd, text: str):
        self._ok("settext", hwnd, text)

    def checked(self, hwnd) -> bool:
        return self._ok("checked", hwnd).strip() == "1"

    def item_rect(self, hwnd, index: int) -> tuple[int, int, int, int]:
        return tuple(map(int, self._ok("itemrect", hwnd, index).split()))

    def list_click(self, hwnd, index: int, double=False):
        """A real mouse click (or double click) on a list box item."""
        left, top, right, bottom = self.item_rect(hwnd, index)
        xdotool.click((left + 30, (top + bottom) // 2), double=double)

    def clip_files(self) -> list[str]:
        """The files on the clipboard (CF_HDROP), as a shell's Copy leaves them."""
        return [line[5:] for line in self._ok("clipfiles").splitlines() if line.startswith("file=")]

    def tray_remove(self, hwnd, uid: int):
        """Takes a window's notification icon away, as a taskbar that ends does."""
        self._ok("trayremove", hwnd, uid)

    def broadcast(self, name: str):
        """Sends a registered window message to every top-level window."""
        self._ok("broadcast", name)

    def close(self, hwnd):
        """Posts WM_CLOSE, as the close box does."""
        self._ok("close", hwnd)
