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


def main(runs: int) -> None:
    install_tools()
    shutil.copy2(BUILD / "tests" / "e2e" / "tools" / "ping.exe", TOOLS / "ping.exe")
    driver = Driver()
    opened, longest = [], []
    for run in range(runs + 1):
        folder = folder_with_stub_companion(f"bench-long-browser-{run}")
        windir, temp = test_places(f"bench-long-browser-{run}")
        log = windir / "explorer.exe.log"
        tray = Tray(driver, folder, windir, temp)
        try:
            tray.icon()
            (folder / "Browser.txt").write_bytes(b"C:\\" + b"x" * (1 << 20))
            with Answering(tray.hidden_window(), "bench-long-browser") as answers:
                start = time.monotonic()
                tray.click(1)
                assert wait_for(lambda: log.exists() and log.stat().st_size, timeout=120, interval=0.01)
                took = (time.monotonic() - start) * 1000
                time.sleep(0.2)
        finally:
            tray.stop()
        if run:  # run 0 warms Wine up
            opened.append(took)
            longest.append(answers.longest)
    print(f"long_browser_click_ms={statistics.median(opened):.1f}")
    print(f"long_browser_longest_ms={max(longest):.1f}")


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 5)
