import re
import subprocess

import pytest

from config import ConfigWindow
from driver import Driver
from tray import Tray, install_menu_reader, test_places
from wine import install_tools, unix_path


@pytest.fixture(scope="session")
def driver() -> Driver:
    install_tools()
    return Driver()


@pytest.fixture
def open_config(driver):
    """Opens configuration windows for one scenario and ends them all after it."""
    opened = []

    def start(folder):
        window = ConfigWindow(driver, folder)
        opened.append(window)
        return window

    yield start
    for window in opened:
        window.kill()


def shell_folder(name: str) -> str:
    out = subprocess.run(
        ["wine", "reg", "query", r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders",
         "/v", name],
        capture_output=True, timeout=30, text=True,
    ).stdout
    match = re.search(rf"^\s*{re.escape(name)}\s+REG_SZ\s+(.*?)\s*$", out, re.MULTILINE | re.IGNORECASE)
    assert match, out
    return match.group(1)


@pytest.fixture(scope="session")
def startup_folder():
    """The Startup folder as the registry names it: (C:\\ path, Unix path)."""
    path = shell_folder("StartUp")
    folder = unix_path(path)
    folder.mkdir(parents=True, exist_ok=True)
    return path, folder


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """A failing scenario leaves a screenshot of the whole screen behind."""
    outcome = yield
    report = outcome.get_result()
    if report.when == "call" and report.failed:
        name = "failed-" + "".join(c if c.isalnum() else "-" for c in item.name)
        try:
            shot = Driver().shot("0", name)
            report.sections.append(("screenshot", str(shot)))
        except Exception as error:  # the failure itself matters more than its picture
            report.sections.append(("screenshot", f"none: {error}"))


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


@pytest.fixture
def start_tray(driver, request):
    """Starts tray programs for one scenario and ends them all after it."""
    install_menu_reader()
    started = []

    def start(folder, places=None):
        name = re.sub(r"[^A-Za-z0-9]+", "-", request.node.name)[:80]
        windir, temp = places or test_places(f"{name}-{len(started)}")
        tray = Tray(driver, folder, windir, temp)
        started.append(tray)
        return tray

    yield start
    for tray in started:
        tray.dismiss_menu()
        for _ in range(5):  # message boxes left open by a failed scenario
            if not tray.process.running() or not tray.message(timeout_ms=200):
                break
        tray.stop()
    if started:
        assert started[0].no_icon_left(), "an icon outlived its program"
