"""Running the real programs and the test tools under the harness's Wine prefix."""

import os
import re
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(os.environ.get("VANTREL_ROOT", Path(__file__).resolve().parents[2]))
OUT = Path(os.environ.get("VANTREL_OUT", ROOT / "build"))
BUILD = OUT / "win"
PREFIX = Path(os.environ["WINEPREFIX"])
DRIVE_C = PREFIX / "drive_c"
SHOTS = Path(os.environ.get("VANTREL_RUN", OUT / "run")) / "shots"
TOOLS = DRIVE_C / "e2e-tools"
# The version the programs were built with, as CMake wrote it for them.
VERSION = re.search(r'#define VANTREL_VERSION "([^"]+)"',
                    (BUILD / "generated" / "Version.h").read_text()).group(1)


def win_path(path: Path) -> str:
    """The C:\\ name of a file in the prefix's drive_c."""
    relative = Path(path).resolve().relative_to(DRIVE_C.resolve())
    return "C:\\" + "\\".join(relative.parts)


def unix_path(windows_path: str) -> Path:
    assert windows_path[:3].upper() == "C:\\", windows_path
    return DRIVE_C.joinpath(*[p for p in windows_path[3:].split("\\") if p])


def wine(args, timeout=30, errors=False) -> subprocess.CompletedProcess:
    """Runs a program to its end, its error output kept too when asked. Its output goes
    through a file, not a pipe: Wine's helper processes inherit the handles and would keep a
    pipe open long after."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        result = subprocess.run(["wine", *map(str, args)], stdout=out,
                                stderr=err if errors else subprocess.DEVNULL, timeout=timeout)
        out.seek(0)
        result.stdout = out.read()
        err.seek(0)
        result.stderr = err.read()
    return result


def reg(*args, encoding=None) -> subprocess.CompletedProcess:
    """Wine's reg tool, its output kept. reg names every failure of its own on its output;
    a run that ends with neither output nor success is Wine ending it before it ran, as it
    now and then does under load, and is made again."""
    for _ in range(3):
        result = subprocess.run(["wine", "reg", *map(str, args)], capture_output=True, timeout=30,
                                encoding=encoding)
        if result.returncode == 0 or result.stdout or result.stderr:
            break
    return result


def install_tools() -> None:
    """The driver, launcher and stub, copied once into the prefix."""
    TOOLS.mkdir(parents=True, exist_ok=True)
    for name in ("driver.exe", "launch.exe", "stub.exe"):
        shutil.copy2(BUILD / "tests" / "e2e" / "tools" / name, TOOLS / name)


def program_folder(name: str) -> Path:
    """A fresh ProgramFolder with blanks in its path, holding the built programs."""
    folder = DRIVE_C / "e2e" / name / "Vantrel by Kelm"
    if folder.parent.exists():
        shutil.rmtree(folder.parent)
    folder.mkdir(parents=True)
    for built in ("companion/Caddel.exe", "shortcut/Stkit432.dll"):
        shutil.copy2(BUILD / built, folder)
    shutil.copy2(ROOT / "package" / "Readme.txt", folder)
    return folder


class Launched:
    """A program started through the launcher, exactly as another program would start it."""

    def __init__(self, app: str, command_line: str, env: dict | None = None, limit_ms=60000):
        args = [TOOLS / "launch.exe"]
        for key, value in (env or {}).items():
            args += ["--env", f"{key}={value}"]
        args += ["--wait", str(limit_ms), app, command_line]
        self.pid = None
        # Now and then, under load, Wine ends the launcher before it runs; it is
        # started once more then, since the program itself was never reached.
        for attempt in range(2):
            self._out = tempfile.NamedTemporaryFile()
            self._process = subprocess.Popen(
                ["wine", *map(str, args)], stdout=self._out, stderr=subprocess.DEVNULL
            )
            wait_for(lambda: self._field("pid") or not self.running(), timeout=15)
            if self._field("pid"):
                self.pid = int(self._field("pid"))
                return
            never_ran = not self.running() and attempt == 0
            self.kill()
            if not never_ran:
                break
        raise AssertionError(f"could not start {command_line}")

    def _field(self, name: str) -> str | None:
        for line in Path(self._out.name).read_text(errors="replace").splitlines():
            if line.startswith(name + "="):
                return line[len(name) + 1 :]
        return None

    def wait(self, timeout=10) -> int | None:
        """The program's exit code once it has ended, or None if it is still running."""
        try:
            self._process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        code = self._field("exit")
        return int(code) if code is not None else None

    def running(self) -> bool:
        return self._process.poll() is None

    def kill(self) -> None:
        if self.pid is not None and self.running():
            wine(["taskkill", "/F", "/PID", self.pid], timeout=20)
        try:
            self._process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self._process.kill()
        self._out.close()


def restart_wineserver() -> None:
    """A fresh server, for what Wine reads only at its start (drive letters, the display
    scale), with the harness's keeper of the desktop started again."""
    subprocess.run(["wineserver", "-k"], timeout=30)
    subprocess.run(["wineserver", "-w"], timeout=30)
    subprocess.run(["wineserver", "-p"], timeout=30)
    subprocess.Popen(["wine", str(BUILD / "tests" / "e2e" / "tools" / "keeper.exe")],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)


def wait_for(condition, timeout=5.0, interval=0.1):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(interval)
