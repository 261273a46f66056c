"""Uninstal.exe: after one question, what Welcome made and the program folder's own files
go, as Instal.log names them, and nothing else."""

import shutil
import subprocess

import pytest

from conftest import remove_uninstall_entries, shell_folder, uninstall_entries_of
from test_installer import CAPTION_LINE, NO_BUTTON, OK, YES, stamped
from test_release import install, unpack_release
from wine import DRIVE_C, Launched, unix_path, wait_for, win_path

TITLE = "Uninstall Vantrel by Kelm"
LEFT_ALONE = "not inside the folders the installation log names"
REMOVED = "Vantrel by Kelm has been removed from this computer."


def question(folder, start_menu, desktop_link):
    return ("Remove Vantrel by Kelm from this computer?\r\n\r\n"
            "The program is closed if it is running, and these go:\r\n"
            f"- the Start Menu folder {start_menu} and its shortcuts\r\n"
            f"- the desktop shortcut {desktop_link}\r\n"
            "- the shortcut that starts the program at log-on\r\n"
            "- its entry among the installed programs\r\n"
            f"- the program folder {folder}, with the settings\r\n\r\n"
            "Files you added to the program folder are kept.")


def startup_link(startup_folder, folder):
    """The companion names the tray program's Startup shortcut after its lower-cased path."""
    name = win_path(folder / "Vantrel").lower().replace(":", "").replace("\\", "-")
    return startup_folder[1] / f"{name}.lnk"


class Installation:
    """The release unpacked into the recommended per-user folder and installed with Welcome:
    the Start Menu folder "Vantrel by Kelm" and the desktop shortcut."""

    def __init__(self, driver, installed=True):
        self.driver = driver
        self.temp = DRIVE_C / "e2e" / "uninstall-temp"
        shutil.rmtree(self.temp, ignore_errors=True)
        self.temp.mkdir(parents=True)
        self.folder = unpack_release(unix_path(shell_folder("Local AppData")) / "Programs")
        self.start_menu = unix_path(shell_folder("Programs")) / "Vantrel by Kelm"
        self.desktop_link_path = shell_folder("Desktop") + "\\Vantrel by Kelm.lnk"
        self.desktop_link = unix_path(self.desktop_link_path)
        self.remove_made()
        if installed:
            install(driver, self.folder, self.temp)
        self.runs = []

    def entry(self):
        entries = uninstall_entries_of(win_path(self.folder))
        assert len(entries) <= 1, entries
        return entries[0][1] if entries else None

    def uninstall(self, program=None):
        """Starts the uninstaller as the list of installed programs or its shortcut does."""
        exe = program or win_path(self.folder / "Uninstal.exe")
        self.runs.append(Launched(exe, f'"{exe}"', env={"Temp": win_path(self.temp)}))
        return self.runs[-1]

    def answer(self, run, answer):
        box = self.driver.msgbox(pid=run.pid, answer=answer, timeout_ms=15000)
        assert box and box["title"] == TITLE, box
        # The driver prints line ends inside a text as \r\n.
        return {**box, "text": box["text"].replace("\\r\\n", "\r\n")}

    def state(self):
        """What an uninstaller could touch, to tell that nothing changed."""
        def listing(folder):
            return sorted(p.name for p in folder.iterdir()) if folder.exists() else None
        return (listing(self.folder), listing(self.start_menu), self.desktop_link.exists(),
                self.entry())

    def remove_made(self):
        shutil.rmtree(self.start_menu, ignore_errors=True)
        self.desktop_link.unlink(missing_ok=True)

    def close(self):
        for run in self.runs:
            for _ in range(3):  # message boxes left open by a failed scenario
                if not run.running() or not self.driver.msgbox(pid=run.pid, answer=NO_BUTTON,
                                                               timeout_ms=200):
                    break
            run.kill()
        self.remove_made()
        shutil.rmtree(self.folder, ignore_errors=True)
        remove_uninstall_entries(win_path(self.folder))


@pytest.fixture
def installation(driver):
    made = []

    def make(**kwargs):
        made.append(Installation(driver, **kwargs))
        return made[-1]

    yield make
    for one in made:
        one.close()


def test_from_its_shortcut_it_closes_the_program_and_removes_all_but_the_users_file(
        driver, installation, start_tray, startup_folder):
    setup = installation()
    folder = setup.folder
    entry = setup.entry()
    size = sum(p.stat().st_size for p in folder.iterdir())
    assert entry and {k: entry[k] for k in ("DisplayName", "DisplayVersion", "Publisher",
                                            "DisplayIcon", "UninstallString", "InstallLocation",
                                            "NoModify", "NoRepair")} == {
        "DisplayName": "Vantrel by Kelm", "DisplayVersion": "3.2.1", "Publisher": "Kelm Software",
        "DisplayIcon": f"{win_path(folder)}\\Vantrel.exe,0",
        "UninstallString": f'"{win_path(folder)}\\Uninstal.exe"',
        "InstallLocation": win_path(folder), "NoModify": "0x1", "NoRepair": "0x1"}
    assert abs(int(entry["EstimatedSize"], 16) - size / 1024) <= 8, (entry, size)

    tray = start_tray(folder)
    tray.icon()
    link = startup_link(startup_folder, folder)
    assert wait_for(link.exists, timeout=15), "no Startup shortcut"
    (folder / "my notes.txt").write_bytes(b"mine")

    shortcut = setup.start_menu / "Uninstall Vantrel by Kelm.lnk"
    target = driver.resolve(win_path(shortcut))["path"]
    assert target.lower() == win_path(folder / "Uninstal.exe").lower()
    run = setup.uninstall(target)
    window = driver.find(title=TITLE, pid=run.pid, timeout_ms=15000)
    assert window, "no question"
    driver.shot(window, "uninstall-question")
    box = setup.answer(run, YES)
    assert box["text"] == question(win_path(folder), win_path(setup.start_menu),
                                   setup.desktop_link_path)
    assert box["icon"] == "question" and box["buttons"] == "6,7" and box["default"] == "7"

    report = setup.answer(run, OK)
    assert report["text"] == (f"{REMOVED}\r\n\r\nThe program folder {win_path(folder)} stays, "
                              "as it holds files that did not come with the program.")
    assert report["icon"] == "asterisk"
    assert tray.wait_end() is not None and tray.no_icon_left()
    assert run.wait(timeout=15) == 0
    assert not link.exists()
    assert not setup.start_menu.exists() and not setup.desktop_link.exists()
    assert setup.entry() is None
    assert wait_for(lambda: [p.name for p in folder.iterdir()] == ["my notes.txt"], timeout=30), \
        list(folder.iterdir())
    assert (folder / "my notes.txt").read_bytes() == b"mine"
    assert wait_for(lambda: not (setup.temp / "~uninstal.bat").exists(), timeout=10)


def test_no_removes_nothing_and_without_a_running_copy_the_startup_link_goes_too(
        driver, installation, start_tray, startup_folder):
    setup = installation()
    tray = start_tray(setup.folder)
    tray.icon()
    link = startup_link(startup_folder, setup.folder)
    assert wait_for(link.exists, timeout=15), "no Startup shortcut"
    tray.stop()  # as at log-off: the Startup shortcut stays
    before = setup.state()
    assert before[1] and before[2] and before[3]

    run = setup.uninstall()
    setup.answer(run, NO_BUTTON)
    assert run.wait(timeout=15) == 0
    assert setup.state() == before and link.exists()

    run = setup.uninstall()
    setup.answer(run, YES)
    assert setup.answer(run, OK)["text"] == REMOVED
    assert not link.exists() and not setup.start_menu.exists() and setup.entry() is None
    assert wait_for(lambda: not setup.folder.exists(), timeout=30), list(setup.folder.iterdir())


def damaged_log(log: bytes, damage: str) -> bytes | None:
    return {"one byte more": log[:100] + b"x" + log[100:], "never stamped": CAPTION_LINE,
            "missing": None}[damage]


@pytest.mark.parametrize("damage", ["one byte more", "never stamped", "missing"])
def test_a_damaged_log_removes_nothing(driver, installation, damage):
    setup = installation(installed=False)
    setup.start_menu.mkdir(parents=True)
    (setup.start_menu / "Vantrel by Kelm.lnk").write_bytes(b"link")
    log = stamped(CAPTION_LINE + b"Vantrel by Kelm.lnk<StartMenuLink\r\nVantrel by Kelm"
                  b"<StartMenuFolder\r\n" + shell_folder("Programs").encode() + b"<StartMenuPath\r\n")
    damaged = damaged_log(log, damage)
    (setup.folder / "Instal.log").unlink()
    if damaged is not None:
        (setup.folder / "Instal.log").write_bytes(damaged)
    before = setup.state()

    run = setup.uninstall()
    box = setup.answer(run, OK)
    assert box["text"] == (f"The installation log Instal.log in {win_path(setup.folder)} is "
                           "missing, damaged or was edited, so it cannot tell what the "
                           "installation made.\r\n\r\nNothing was removed.")
    assert box["icon"] == "hand" and box["buttons"] == "1"
    assert run.wait(timeout=15) == 1
    assert setup.state() == before


def test_log_values_that_lead_outside_their_folders_are_not_followed(driver, installation):
    setup = installation(installed=False)
    programs, desktop = shell_folder("Programs"), shell_folder("Desktop")
    menu = unix_path(programs) / "E2E Uninstall"
    decoys = [unix_path(programs) / "E2E Decoy.lnk", unix_path(desktop) / "E2E Decoy.lnk"]
    decoy_key = r"Software\E2E Decoy"
    menu.mkdir(parents=True, exist_ok=True)
    (menu / "Good.lnk").write_bytes(b"link")
    for decoy in decoys:
        decoy.write_bytes(b"decoy")
    subprocess.run(["wine", "reg", "add", f"HKCU\\{decoy_key}", "/v", "Kept", "/d", "yes", "/f"],
                   check=True, capture_output=True, timeout=30)
    try:
        (setup.folder / "Instal.log").write_bytes(stamped(
            CAPTION_LINE + b"Good.lnk<StartMenuLink\r\n..\\E2E Decoy.lnk<StartMenuLink\r\n"
            b"..\\Desktop\\E2E Decoy.lnk<DeskTopLink\r\n" + desktop.encode() +
            b"<DeskTopPath\r\nE2E Uninstall<StartMenuFolder\r\n" + programs.encode() +
            b"<StartMenuPath\r\n" + decoy_key.encode() + b"<UninstallKey\r\n"))
        run = setup.uninstall()
        setup.answer(run, YES)
        report = setup.answer(run, OK)
        assert report["text"] == (
            "Vantrel by Kelm has been removed, except for these items:\r\n"
            f"\r\n..\\E2E Decoy.lnk: {LEFT_ALONE}"
            f"\r\n{desktop}\\..\\Desktop\\E2E Decoy.lnk: {LEFT_ALONE}"
            f"\r\n{decoy_key}: {LEFT_ALONE}")
        assert report["icon"] == "exclamation"
        assert not menu.exists()
        assert all(decoy.read_bytes() == b"decoy" for decoy in decoys)
        assert subprocess.run(["wine", "reg", "query", f"HKCU\\{decoy_key}"], capture_output=True,
                              timeout=30).returncode == 0
        assert wait_for(lambda: not setup.folder.exists(), timeout=30)
    finally:
        shutil.rmtree(menu, ignore_errors=True)
        for decoy in decoys:
            decoy.unlink(missing_ok=True)
        subprocess.run(["wine", "reg", "delete", f"HKCU\\{decoy_key}", "/f"], capture_output=True,
                       timeout=30)
