"""The benchmark's figure for a long "Browser.txt": a megabyte without a line end, a left
click on the tray icon to the file manager started (the line names no program), and the
slowest WM_NULL answer of the tray window meanwhile. Prints key=value lines."""

import shutil
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from driver import Driver  # noqa: E402
from stalling import Answering  # noqa: E402
from tray import Tray, folder_with_stub_companion, test_places  # noqa: E402
from wine import BUILD, TOOLS, install_tools, wait_for  # noqa: E402


def one_run(driver: Driver, run: int) -> tuple[float, float]:
    """The click's time and the slowest answer of one run."""
    folder = folder_with_stub_companion(f"bench-long-browser-{run}")
    windir, temp = test_places(f"bench-long-browser-{run}")
    log = windir / "explorer.exe.log"
    tray = Tray(driver, folder, windir, temp)
    try:
        # Its own window first: an icon of the run before may still be in the tray while
        # a cold Wine takes seconds to make this one.
        hidden = driver.find(cls="frmBringItUp", pid=tray.process.pid, hidden=True, timeout_ms=30000)
        assert hidden, "no hidden window within 30 s"
        tray.icon()
        (folder / "Browser.txt").write_bytes(b"C:\\" + b"x" * (1 << 20))
        with Answering(hidden, "bench-long-browser") as answers:
            start = time.monotonic()
            tray.click(1)
            assert wait_for(lambda: log.exists() and log.stat().st_size, timeout=120, interval=0.01), \
                "the file manager was not started"
            took = (time.monotonic() - start) * 1000
            time.sleep(0.2)
    finally:
        tray.stop()
    return took, answers.longest


def main(runs: int) -> None:
    install_tools()
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "ping.exe", TOOLS / "ping.exe")
    driver = Driver()
    opened, longest = [], []
    for run in range(runs + 1):
        # A run that fails is said and left out: the others still give their figures.
        try:
            took, slowest = one_run(driver, run)
        except AssertionError as failure:
            print(f"run {run} left out: {failure}", file=sys.stderr)
            continue
        if run:  # run 0 warms Wine up
            opened.append(took)
            longest.append(slowest)
    if opened:
        print(f"long_browser_click_ms={statistics.median(opened):.1f}")
        print(f"long_browser_longest_ms={max(longest):.1f}")
    print(f"long_browser_runs={len(opened)}")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 5)
