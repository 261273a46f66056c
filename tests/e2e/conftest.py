import functools
import os
import re
import time
from pathlib import Path

import pytest

from config import ConfigWindow
from driver import Driver
from tray import Tray, folder_with_stub_companion, install_menu_reader, test_places
from wine import install_tools, reg, unix_path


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


# Locales and the ANSI code page Wine gives a process started in them.
JAPANESE = ("ja_JP.UTF-8", "cp932")
RUSSIAN = ("ru_RU.UTF-8", "cp1251")


@pytest.fixture
def code_page(monkeypatch):
    """Every program the scenario starts from now on runs with the locale's code page; gives
    the code page's name."""

    def use(locale):
        monkeypatch.setenv("LC_ALL", locale[0])
        return locale[1]

    return use


REGISTRY_VALUE = re.compile(r"^    (.+?)    (REG_SZ|REG_DWORD|REG_EXPAND_SZ)    (.*?)\s*$")
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"


def registry_keys(key: str) -> dict[str, dict] | None:
    """The key ("HKCU\\...") and every key below it, by path under the hive, with their text
    and number values as reg shows them; None without the key."""
    # reg writes to a pipe in the console's code page, 437 here: "ü" comes as 0x81.
    result = reg("query", key, "/s", encoding="cp437")
    if result.returncode != 0:
        return None
    keys, current = {}, None
    for line in result.stdout.splitlines():
        if line.startswith("HKEY_CURRENT_USER\\"):
            current = keys.setdefault(line.split("\\", 1)[1], {})
        elif current is not None and (value := REGISTRY_VALUE.match(line)):
            current[value.group(1)] = value.group(3)
    return keys


def registry_text(key: str, name: str) -> str | None:
    """One text value of a key under HKCU, whole in any letters (reg query's output holds only
    the console's code page): from reg export, which writes UTF-16."""
    out = Path(os.environ["WINEPREFIX"]) / "drive_c" / "e2e-registry.reg"
    out.unlink(missing_ok=True)
    result = reg("export", f"HKCU\\{key}", "C:\\e2e-registry.reg", "/y")
    if result.returncode != 0 or not out.exists():
        return None
    text = out.read_bytes().decode("utf-16")
    line = next((l for l in text.splitlines() if l.startswith(f'"{name}"="')), None)
    if line is None:
        return None
    return line[len(name) + 4:-1].replace('\\"', '"').replace("\\\\", "\\")


def fnv1a64(data: bytes) -> int:
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def own_key(folder: str) -> str:
    """The entry's key Welcome makes for a program folder (a C:\\ path): the folder with the
    code page's letters lower-cased, digested forwards and backwards over its bytes in the code
    page, or in UTF-8 when it does not fit there."""
    text = "".join(c.lower() if c.encode("cp1252", "ignore") else c for c in folder)
    try:
        lowered = text.encode("cp1252")
    except UnicodeEncodeError:
        lowered = text.encode()
    return f"{UNINSTALL}\\Vantrel by Kelm {fnv1a64(lowered):016x}{fnv1a64(lowered[::-1]):016x}"


def uninstall_entries_of(program_folder: str) -> list[tuple[str, dict]]:
    """The entries of the current user's list of installed programs whose install location
    is the folder (a C:\\ path): each key's path under the hive and its values."""
    keys = registry_keys("HKCU\\" + UNINSTALL) or {}
    return [(path, values) for path, values in keys.items()
            if path.rsplit("\\", 1)[0] == UNINSTALL
            and values.get("InstallLocation") == program_folder]


def remove_uninstall_entries(program_folder: str) -> None:
    """Takes away the entries a scenario's installation in the folder left in the list."""
    for key, _ in uninstall_entries_of(program_folder):
        reg("delete", f"HKCU\\{key}", "/f")


@functools.cache
def shell_folder(name: str) -> str:
    """A shell folder as the registry names it. The names do not change within a run; a
    query that comes back without the key under load is asked again."""
    shell_folders = r"Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
    for _ in range(3):
        values = (registry_keys("HKCU\\" + shell_folders) or {}).get(shell_folders, {})
        folder = next((v for k, v in values.items() if k.lower() == name.lower()), None)
        if folder:
            return folder
        time.sleep(1)
    raise AssertionError(f"no shell folder {name}: {values}")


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


@pytest.fixture(scope="session")
def warm_tray(driver):
    """The session's first icon makes Wine's tray window, which takes about a second: one
    icon shown and taken away first, so that no scenario's start-up counts that."""
    folder = folder_with_stub_companion("warm-up")
    tray = Tray(driver, folder, *test_places("warm-up"))
    try:
        tray.icon()
    finally:
        tray.stop()
    assert tray.no_icon_left()


@pytest.fixture
def start_tray(driver, request, warm_tray):
    """Starts tray programs for one scenario and ends them all after it."""
    install_menu_reader()
    started = []

    def start(folder, places=None, arguments=""):
        name = re.sub(r"[^A-Za-z0-9]+", "-", request.node.name)[:80]
        windir, temp = places or test_places(f"{name}-{len(started)}")
        tray = Tray(driver, folder, windir, temp, arguments)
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
