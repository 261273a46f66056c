"""What the scenarios and the benchmark on a stalled share share: the stand-in mapped into
the Wine prefix as N: and \\\\SERVER\\SHARE, and a timer of a window's answers."""

import os
import shutil
import subprocess
from contextlib import contextmanager

from stalled_share import StalledShare
from wine import BUILD, PREFIX, TOOLS, restart_wineserver, wait_for, win_path

DRIVE = "N:"
UNC = "\\\\SERVER\\SHARE"


@contextmanager
def mapped_share():
    """The stand-in, mounted here and mapped into the prefix before any program starts;
    unmounted and unmapped in every outcome."""
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "ping.exe", TOOLS / "ping.exe")
    stand_in = StalledShare(PREFIX.parent / "stalled-share")
    dosdevices = PREFIX / "dosdevices"
    drive = dosdevices / DRIVE.lower()
    unc = dosdevices / "unc" / "SERVER" / "SHARE"
    try:
        stand_in.mount()
        drive.unlink(missing_ok=True)
        drive.symlink_to(stand_in.mountpoint)
        unc.parent.mkdir(parents=True, exist_ok=True)
        unc.unlink(missing_ok=True)
        unc.symlink_to(stand_in.mountpoint)
        restart_wineserver()
        yield stand_in
    finally:
        stand_in.unmount()
        drive.unlink(missing_ok=True)
        unc.unlink(missing_ok=True)


def threads() -> list[tuple]:
    """The threads of the tray program, the companion and the pinger, with what each waits
    in: shown when a window does not answer."""
    rows = []
    pids = subprocess.run(["pgrep", "-f", "Vantrel.exe|Caddel.exe|ping.exe"], capture_output=True,
                          text=True).stdout.split()
    for pid in pids:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/wchan") as wchan, \
                    open(f"/proc/{pid}/task/{task}/comm") as comm:
                rows.append((pid, task, wchan.read(), comm.read().strip()))
    return rows


class Answering:
    """Asks the window for WM_NULL from another process until finished; `longest` is the
    slowest answer in milliseconds. As a context, fails when that is over `limit_ms`."""

    def __init__(self, window: str, name: str, limit_ms: float | None = None):
        self.limit_ms = limit_ms
        self.stop = TOOLS / f"{name}.stop"
        self.stop.unlink(missing_ok=True)
        self.out = TOOLS / f"{name}.ping"
        self.out.unlink(missing_ok=True)
        self.longest = None
        with open(self.out, "wb") as out:
            self.process = subprocess.Popen(
                ["wine", str(TOOLS / "ping.exe"), window, win_path(self.stop), "60000"],
                stdout=out, stderr=subprocess.DEVNULL)
        assert wait_for(lambda: b"pinging" in self.out.read_bytes(), timeout=15), \
            f"no answer at all: {self.out.read_bytes()!r}, ended {self.process.poll()} {threads()}"

    def finish(self) -> float:
        self.stop.write_bytes(b"")
        self.process.wait(timeout=30)
        figures = dict(line.split("=") for line in self.out.read_text().split() if "=" in line)
        self.longest = float(figures["longest_ms"])
        return self.longest

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.finish()
        if failure[0] is None and self.limit_ms is not None:
            assert self.longest <= self.limit_ms, f"the window took {self.longest} ms to answer"
