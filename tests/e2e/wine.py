"""Running the real programs and the test tools under the harness's Wine prefix."""

import os
import shutil
import subprocess
import time
from pathlib import Path

ROOT = Path(os.environ.get("VANTREL_ROOT", Path(__file__).resolve().parents[2]))
BUILD = ROOT / "build" / "win"
PREFIX = Path(os.environ["WINEPREFIX"])
DRIVE_C = PREFIX / "drive_c"
SHOTS = Path(os.environ.get("VANTREL_RUN", ROOT / "build" / "run")) / "shots"
TOOLS = DRIVE_C / "e2e-tools"


def win_path(path: Path) -> str:
    """The C:\\ name of a file in the prefix's drive_c."""
    relative = Path(path).resolve().relative_to(DRIVE_C.resolve())
    return "C:\\" + "\\".join(relative.parts)


def unix_path(windows_path: str) -> Path:
    assert windows_path[:3].upper() == "C:\\", windows_path
    return DRIVE_C.joinpath(*[p for p in windows_path[3:].split("\\") if p])


def wine(args, timeout=30, cwd=None) -> subprocess.CompletedProcess:
    return subprocess.run(["wine", *map(str, args)], capture_output=True, timeout=timeout, cwd=cwd)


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
        self._process = subprocess.Popen(
            ["wine", *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True
        )
        self._limit = limit_ms / 1000 + 10
        self.pid = None
        line = self._process.stdout.readline().strip()
        if line.startswith("pid="):
            self.pid = int(line[4:])

    def wait(self, timeout=10) -> int | None:
        """The program's exit code once it has ended, or None if it is still running."""
        try:
            out, _ = self._process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        for line in out.splitlines():
            if line.startswith("exit="):
                return int(line[5:])
        return None

    def running(self) -> bool:
        return self._process.poll() is None

    def kill(self) -> None:
        if self.pid is not None and self.running():
            subprocess.run(["wine", "taskkill", "/F", "/PID", str(self.pid)], capture_output=True, timeout=20)
        try:
            self._process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self._process.kill()


def wait_for(condition, timeout=5.0, interval=0.1):
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value or time.monotonic() >= end:
            return value
        time.sleep(interval)
