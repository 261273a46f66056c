"""Uninstal.exe: after one question, what Welcome made and the program folder's own files
go, as Instal.log names them, and nothing else."""

import fnmatch
import shutil
import subprocess

import pytest

from conftest import (UNINSTALL, own_key, registry_keys, registry_text, remove_uninstall_entries,
                      shell_folder, uninstall_entries_of)
from test_installer import CAPTION_LINE, LOG_HEADER, NO_BUTTON, OK, YES, stamped
from test_release import install, unpack_release
from wine import DRIVE_C, VERSION, Launched, reg, unix_path, wait_for, win_path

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

    def __init__(self, driver, installed=True, place="", start_menu="Vantrel by Kelm"):
        self.driver = driver
        self.temp = DRIVE_C / "e2e" / "uninstall-temp"
        shutil.rmtree(self.temp, ignore_errors=True)
        self.temp.mkdir(parents=True)
        self.folder = unpack_release(unix_path(shell_folder("Local AppData")) / "Programs" / place)
        self.start_menu = unix_path(shell_folder("Programs")) / start_menu
        self.desktop_link_path = shell_folder("Desktop") + "\\Vantrel by Kelm.lnk"
        self.desktop_link = unix_path(self.desktop_link_path)
        self.remove_made()
        if installed:
            install(driver, self.folder, self.temp, start_menu=start_menu)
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
    assert uninstall_entries_of(win_path(folder))[0][0] == own_key(win_path(folder))
    size = sum(p.stat().st_size for p in folder.iterdir())
    assert entry and {k: entry[k] for k in ("DisplayName", "DisplayVersion", "Publisher",
                                            "DisplayIcon", "UninstallString", "InstallLocation",
                                            "NoModify", "NoRepair")} == {
        "DisplayName": "Vantrel by Kelm", "DisplayVersion": VERSION, "Publisher": "Kelm Software",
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


def add_key(key: str, location: str) -> None:
    result = reg("add", f"HKCU\\{key}", "/v", "InstallLocation", "/d", location, "/f")
    assert result.returncode == 0, result.stdout


def key_location(key: str) -> str | None:
    return ((registry_keys(f"HKCU\\{key}") or {}).get(key) or {}).get("InstallLocation")


NOT_FOLLOWED = {"no_nul": "holds a control character", "no_out": LEFT_ALONE,
                "no_programs": "not in the Programs folder of the Start Menu",
                "no_system": "a folder of the system's own", "no_desktop": "not on the Desktop",
                "no_entry": "not this program folder's entry among the installed programs",
                "no_own": "not a shortcut to this program folder"}
OWN = "Vantrel by Kelm"  # the Start Menu folder and the links a sound installation logs
NOTEPAD = "C:\\windows\\notepad.exe"  # where another program's shortcuts lead


class Hostile:
    """A log that names, beside some of the installation's own places (menu, desktop, key),
    places that are not its own, each guarded by a canary file or key, or by a real shortcut of
    another program (to Notepad). refused: the lines the question and the report name; left:
    report lines found as the removal goes (patterns)."""

    def __init__(self, lines: str, own: str, canaries=(), keys=(), shortcuts=(), refused=(),
                 left=()):
        self.lines, self.own, self.canaries, self.keys = lines, own.split(), canaries, keys
        self.shortcuts, self.refused, self.left = shortcuts, refused, left


HOSTILE = {
    "a NUL cuts a link to a file of the system": Hostile(
        "e2e-canary.ini\0.lnk<StartMenuLink\r\nwindows<StartMenuFolder\r\nC:\\<StartMenuPath\r\n",
        "desktop key", canaries=["C:\\windows\\e2e-canary.ini"],
        refused=["C:\\windows: {no_programs}", "e2e-canary.ini^@.lnk: {no_nul}"]),
    "a NUL cuts a link to the user's file in the Start Menu folder": Hostile(
        "e2e notes.txt\0.lnk<StartMenuLink\r\n", "menu desktop key",
        canaries=["{menu}\\e2e notes.txt"], refused=["e2e notes.txt^@.lnk: {no_nul}"],
        left=["{menu}: *"]),
    "a NUL cuts a desktop link to a document": Hostile(
        "e2e thesis.docx\0.lnk<DeskTopLink\r\n{profile}<DeskTopPath\r\n", "menu key",
        canaries=["{profile}\\e2e thesis.docx"],
        refused=["{profile}\\e2e thesis.docx^@.lnk: {no_desktop}"]),
    "the Programs root as the Start Menu folder": Hostile(
        "E2E Other.lnk<StartMenuLink\r\nPrograms<StartMenuFolder\r\n{start}<StartMenuPath\r\n",
        "desktop key", canaries=["{programs}\\E2E Other.lnk"],
        refused=["{programs}: {no_programs}", "E2E Other.lnk: {no_out}"]),
    "a dot as the folder name": Hostile(
        "E2E Other.lnk<StartMenuLink\r\n.<StartMenuFolder\r\n{programs}<StartMenuPath\r\n",
        "desktop key", canaries=["{programs}\\E2E Other.lnk"],
        refused=["{programs}\\.: {no_out}", "E2E Other.lnk: {no_out}"]),
    "a blank folder name": Hostile(
        "E2E Other.lnk<StartMenuLink\r\n<StartMenuFolder\r\n{programs}<StartMenuPath\r\n",
        "desktop key", canaries=["{programs}\\E2E Other.lnk"],
        refused=["{programs}\\: {no_out}", "E2E Other.lnk: {no_out}"]),
    "StartUp as the folder name": Hostile(
        "E2E Logon.lnk<StartMenuLink\r\nStartUp<StartMenuFolder\r\n{programs}<StartMenuPath\r\n",
        "desktop key", canaries=["{startup}\\E2E Logon.lnk"],
        refused=["{programs}\\StartUp: {no_system}", "E2E Logon.lnk: {no_out}"]),
    "a share as the Programs folder": Hostile(
        "E2E Other.lnk<StartMenuLink\r\nc$<StartMenuFolder\r\n\\\\localhost<StartMenuPath\r\n",
        "desktop key", canaries=["C:\\E2E Other.lnk"],
        refused=["\\\\localhost\\c$: {no_programs}", "E2E Other.lnk: {no_out}"]),
    "links that climb out of their folders": Hostile(
        "..\\E2E Other.lnk<StartMenuLink\r\n..\\Desktop\\E2E Other.lnk<DeskTopLink\r\n"
        "{desktop}<DeskTopPath\r\n", "menu key",
        canaries=["{programs}\\E2E Other.lnk", "{desktop}\\E2E Other.lnk"],
        refused=["..\\E2E Other.lnk: {no_out}", "{desktop}\\..\\Desktop\\E2E Other.lnk: {no_out}"]),
    "the Windows folder as the Desktop": Hostile(
        "e2e-canary.lnk<DeskTopLink\r\nC:\\windows<DeskTopPath\r\n", "menu key",
        canaries=["C:\\windows\\e2e-canary.lnk"],
        refused=["C:\\windows\\e2e-canary.lnk: {no_desktop}"]),
    "a desktop link with folder parts": Hostile(
        "users\\Public\\Desktop\\E2E Other.lnk<DeskTopLink\r\nC:\\<DeskTopPath\r\n", "menu key",
        canaries=["C:\\users\\Public\\Desktop\\E2E Other.lnk"],
        refused=["C:\\users\\Public\\Desktop\\E2E Other.lnk: {no_desktop}"]),
    "another program's entry": Hostile(
        f"{UNINSTALL}\\E2E Other<UninstallKey\r\n", "menu desktop",
        keys=[f"{UNINSTALL}\\E2E Other"], refused=[f"{UNINSTALL}\\E2E Other: {{no_entry}}"]),
    "this folder's key name for another folder's entry": Hostile(
        "{key}<UninstallKey\r\n", "menu desktop", keys=["{key}"],
        left=["HKEY_CURRENT_USER\\{key}: {no_entry}"]),
    "another program's Start Menu folder and its shortcuts": Hostile(
        "Other Suite.lnk<StartMenuLink\r\nOther Suite Help.lnk<StartMenuLink\r\n"
        "Other Suite<StartMenuFolder\r\n{programs}<StartMenuPath\r\n", "desktop key",
        shortcuts=["{programs}\\Other Suite\\Other Suite.lnk",
                   "{programs}\\Other Suite\\Other Suite Help.lnk"],
        refused=["{programs}\\Other Suite\\Other Suite.lnk: {no_own}",
                 "{programs}\\Other Suite\\Other Suite Help.lnk: {no_own}"],
        left=["{programs}\\Other Suite: *"]),
    "another program's desktop shortcut": Hostile(
        "Other Suite.lnk<DeskTopLink\r\n{desktop}<DeskTopPath\r\n", "menu key",
        shortcuts=["{desktop}\\Other Suite.lnk"], refused=["{desktop}\\Other Suite.lnk: {no_own}"]),
}


def make_link(driver, setup, path: str, target: str):
    """A real shortcut at path, in the Start Menu programs folder or on the Desktop, made by the
    release's own shortcut component."""
    folder, name = path.rsplit("\\", 1)
    programs, desktop = shell_folder("Programs"), shell_folder("Desktop")
    relative = "..\\..\\Desktop" if folder == desktop else folder[len(programs) + 1:]
    driver.make_link(win_path(setup.folder / "Stkit432.dll"), relative, name[:-len(".lnk")],
                     target)


@pytest.mark.parametrize("case", HOSTILE.keys())
def test_a_hostile_log_removes_only_what_is_the_installations_own(driver, installation, case):
    hostile = HOSTILE[case]
    setup = installation(installed=False)
    programs, desktop = shell_folder("Programs"), shell_folder("Desktop")
    menu = f"{programs}\\{OWN}"
    places = {"programs": programs, "desktop": desktop, "start": programs.rsplit("\\", 1)[0],
              "profile": desktop.rsplit("\\", 1)[0], "startup": shell_folder("StartUp"),
              "menu": menu, "key": own_key(win_path(setup.folder)), **NOT_FOLLOWED}
    fill = lambda text: text.format(**places)  # noqa: E731
    own_lines = {"menu": f"{OWN}.lnk<StartMenuLink\r\n{OWN}<StartMenuFolder\r\n"
                         f"{programs}<StartMenuPath\r\n",
                 "desktop": f"{OWN}.lnk<DeskTopLink\r\n{desktop}<DeskTopPath\r\n",
                 "key": f"{places['key']}<UninstallKey\r\n"}
    menu_link, desktop_link = unix_path(menu) / f"{OWN}.lnk", unix_path(desktop) / f"{OWN}.lnk"
    canaries = [unix_path(fill(c)) for c in hostile.canaries]
    keys = [fill(k) for k in hostile.keys]
    shortcuts = [fill(link) for link in hostile.shortcuts]
    own_target = win_path(setup.folder / "Vantrel.exe")
    try:
        if "menu" in hostile.own:
            make_link(driver, setup, f"{menu}\\{OWN}.lnk", own_target)
        if "desktop" in hostile.own:
            make_link(driver, setup, f"{desktop}\\{OWN}.lnk", own_target)
        for link in shortcuts:
            make_link(driver, setup, link, NOTEPAD)
        if "key" in hostile.own:
            add_key(places["key"], win_path(setup.folder))
        for canary in canaries:
            canary.parent.mkdir(parents=True, exist_ok=True)
            canary.write_bytes(b"canary")
        for key in keys:
            add_key(key, "C:\\E2E Elsewhere")
        log = "".join(own_lines[own] for own in hostile.own) + fill(hostile.lines)
        (setup.folder / "Instal.log").write_bytes(stamped(CAPTION_LINE + log.encode("cp1252")))

        run = setup.uninstall()
        refused = [fill(line) for line in hostile.refused]
        asked = setup.answer(run, YES)["text"]
        assert asked.endswith("\r\n\r\nThese items the installation log names stay:\r\n" +
                              "\r\n".join(refused)) if refused else "stay:" not in asked, asked
        report = setup.answer(run, OK)
        head, *lines = report["text"].split("\r\n")
        assert head == "Vantrel by Kelm has been removed, except for these items:", report
        lines = [line for line in lines if line]
        left = [fill(pattern) for pattern in hostile.left]
        assert lines[:len(refused)] == refused
        found = lines[len(refused):]
        assert len(found) == len(left), lines
        assert all(fnmatch.fnmatchcase(line, pattern) for line, pattern in zip(found, left)), lines

        for canary in canaries:
            assert canary.read_bytes() == b"canary", canary
        for key in keys:
            assert key_location(key) == "C:\\E2E Elsewhere", key
        for link in shortcuts:
            assert driver.resolve(link)["path"].lower() == NOTEPAD.lower(), link
        if "menu" in hostile.own:
            assert not menu_link.exists()
        if "desktop" in hostile.own:
            assert not desktop_link.exists()
        if "key" in hostile.own:
            assert setup.entry() is None
        assert run.wait(timeout=15) == 0
        assert not (setup.folder / "Vantrel.exe").exists()
    finally:
        shutil.rmtree(unix_path(menu), ignore_errors=True)
        desktop_link.unlink(missing_ok=True)
        for canary in canaries:
            canary.unlink(missing_ok=True)
        for link in shortcuts:
            unix_path(link).unlink(missing_ok=True)
            if not link.startswith(desktop + "\\"):
                shutil.rmtree(unix_path(link).parent, ignore_errors=True)
        for key in keys:
            reg("delete", f"HKCU\\{key}", "/f")


def test_what_stays_after_removal_or_leads_elsewhere_is_reported_and_kept(driver, installation):
    """A desktop link the file system keeps though its removal succeeds; a Start Menu folder
    and the settings file that are symbolic links to the user's own folder and file."""
    setup = installation()
    elsewhere = DRIVE_C / "e2e" / "uninstall-elsewhere"
    shutil.rmtree(elsewhere, ignore_errors=True)
    (elsewhere / "Tools").mkdir(parents=True)
    (elsewhere / "Tools" / "Vantrel by Kelm.lnk").write_bytes(b"the user's")
    (elsewhere / "settings.ini").write_bytes(b"the user's")
    shutil.rmtree(setup.start_menu)
    setup.start_menu.symlink_to(elsewhere / "Tools", target_is_directory=True)
    (setup.folder / "Vantrel.ini").unlink(missing_ok=True)
    (setup.folder / "Vantrel.ini").symlink_to(elsewhere / "settings.ini")
    subprocess.run(["chattr", "+i", setup.desktop_link], check=True, timeout=10)
    try:
        run = setup.uninstall()
        setup.answer(run, YES)
        report = setup.answer(run, OK)["text"].split("\r\n")
        assert report[0] == "Vantrel by Kelm has been removed, except for these items:", report
        menu, ini = win_path(setup.start_menu.parent) + "\\Vantrel by Kelm", win_path(setup.folder)
        assert [line for line in report[1:] if line] == [
            f"{menu}: a link to another place, left as it is",
            f"{setup.desktop_link_path}: still there after it was removed",
            f"{ini}\\Vantrel.ini: a link to another place, left as it is"], report
        assert (elsewhere / "Tools" / "Vantrel by Kelm.lnk").read_bytes() == b"the user's"
        assert (elsewhere / "settings.ini").read_bytes() == b"the user's"
        assert setup.desktop_link.exists() and setup.entry() is None
        assert run.wait(timeout=15) == 0
    finally:
        subprocess.run(["chattr", "-i", setup.desktop_link], timeout=10)
        setup.start_menu.unlink(missing_ok=True)
        shutil.rmtree(elsewhere, ignore_errors=True)


# The log keeps the code page while it holds the names, and takes UTF-8 after its byte-order
# mark when they are outside it.
@pytest.mark.parametrize("place, start_menu, mark", [
    ("Prüfung Über Äpfel", "Vantrel by Kelm", b""),
    ("Программы 文件", "Ярлыки 快捷", b"\xef\xbb\xbf"),
])
def test_folders_named_with_any_letters_install_and_uninstall(driver, installation, place,
                                                             start_menu, mark):
    setup = installation(place=place, start_menu=start_menu)
    folder = win_path(setup.folder)
    assert place in folder
    log = (setup.folder / "Instal.log").read_bytes()
    assert log.startswith(mark + LOG_HEADER)
    encoding = "utf-8" if mark else "cp1252"
    assert f"{start_menu}<StartMenuFolder\r\n".encode(encoding) in log
    assert f"{shell_folder('Programs')}<StartMenuPath\r\n".encode(encoding) in log
    assert (setup.start_menu / "Vantrel by Kelm.lnk").exists()
    # Welcome's batch, read in the console's code page, found it too (by its short name when
    # that page lacks a letter of it).
    assert wait_for(lambda: not (setup.folder / "Welcome.exe").exists(), timeout=30)
    # The entry under the key named for the folder, read whole (reg query holds only the
    # console's code page).
    assert registry_text(own_key(folder), "InstallLocation") == folder
    run = setup.uninstall()
    assert setup.answer(run, YES)["text"] == question(folder, win_path(setup.start_menu),
                                                      setup.desktop_link_path)
    assert setup.answer(run, OK)["text"] == REMOVED
    assert registry_text(own_key(folder), "InstallLocation") is None
    assert not setup.start_menu.exists()
    assert wait_for(lambda: not setup.folder.exists(), timeout=30), list(setup.folder.iterdir())
