"""The benchmark's figures for a share that stops answering (run by scripts/stalled.sh in a
mount namespace of its own): start-up to the icon with a stalled favourite beside local
ones, and the slowest WM_NULL answer of the tray window during a left click, a Refresh Menu
and a reload, and of the configuration window during a change to the stalled drive, each
while a look-up waits on the share. Prints key=value lines."""

import shutil
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))

from config import DRIVE as DRIVE_LIST  # noqa: E402
from config import ConfigWindow, config_folder  # noqa: E402
from driver import Driver  # noqa: E402
from stalling import DRIVE, Answering, mapped_share  # noqa: E402
from tray import Tray, folder_with_stub_companion, install_menu_reader, test_places  # noqa: E402
from wine import BUILD, TOOLS, install_tools, wait_for, win_path, wine  # noqa: E402

DEADLINE = 1.5


def folder_with(name: str, paths: list[str]) -> Path:
    return folder_with_stub_companion(name, captions=["One", "Two"] + ["Not Set"] * 6,
                                      paths=paths + [""] * (8 - len(paths)))


def startup_ms(folder: Path) -> float:
    result = wine([TOOLS / "measure.exe", win_path(folder / "Vantrel.exe"), "frmBringItUp"],
                  timeout=60)
    for line in result.stdout.decode().split():
        if line.startswith("startup_ms="):
            return float(line.split("=")[1])
    raise AssertionError(result.stdout)


def main(runs: int) -> None:
    install_tools()
    install_menu_reader()
    shutil.copy2(BUILD / "bench" / "measure.exe", TOOLS / "measure.exe")
    driver = Driver()
    with mapped_share() as share:
        local = folder_with("bench-local", ["C:\\", "C:\\windows"])
        stalled = folder_with("bench-stalled", [f"{DRIVE}\\hang1", "C:\\windows"])
        share.stall()
        times = {"local": [], "stalled": []}
        for run in range(runs + 1):
            for who in (("local", "stalled") if run % 2 else ("stalled", "local")):
                figure = startup_ms(local if who == "local" else stalled)
                if run:  # run 0 warms Wine up
                    times[who].append(figure)
        for who, figures in times.items():
            print(f"{who}_startup_ms={statistics.median(figures):.1f}")

        # The tray window while its default favourite stops answering.
        share.answer()
        tray = Tray(driver, stalled, *test_places("bench-stalled"))
        try:
            tray.icon()
            time.sleep(0.5)
            share.stall()
            window = tray.hidden_window()
            with Answering(window, "bench-left-click") as answers:
                tray.click(1)
                time.sleep(DEADLINE + 0.3)
            print(f"left_click_longest_ms={answers.longest:.1f}")
            tray.message(answer=1, timeout_ms=5000)
            tray.open_menu()
            with Answering(window, "bench-refresh") as answers:
                tray.choose("Refresh Menu")
                time.sleep(DEADLINE + 0.3)
            print(f"refresh_longest_ms={answers.longest:.1f}")
            (stalled / "Amended").write_bytes(b"")
            with Answering(window, "bench-reload") as answers:
                tray.click(3)
                wait_for(lambda: tray.menu_window(), timeout=10)
            print(f"reload_longest_ms={answers.longest:.1f}")
            tray.dismiss_menu()
        finally:
            tray.stop()

        # The configuration window while the stalled drive is chosen.
        folder = config_folder("bench-config", paths=[f"{DRIVE}\\hang1"] + [""] * 7)
        config = ConfigWindow(driver, folder)
        try:
            drive = config.handle(DRIVE_LIST)
            items, selected = driver.items(drive)
            target = next(i for i, item in enumerate(items) if item.startswith(DRIVE.lower()))
            keys = ["DOWN"] * (target - selected) if target > selected else ["UP"] * (selected - target)
            with Answering(config.window, "bench-config") as answers:
                config.mouse_click(DRIVE_LIST)
                driver.key(drive, *keys, "RETURN")
                time.sleep(DEADLINE + 0.3)
            print(f"config_drive_longest_ms={answers.longest:.1f}")
            config.message(answer=1, timeout_ms=5000)
        finally:
            config.kill()
        share.answer()


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 5)
