"""Welcome.exe, the installer's front end, run in a program folder of its own."""

import functools
import shutil
import subprocess
import time
from pathlib import Path

import pytest

import xdotool
from conftest import own_key, remove_uninstall_entries, shell_folder, uninstall_entries_of
from wine import OUT, ROOT, TOOLS, Launched, program_folder, reg, unix_path, wait_for, win_path, wine

FRONT_PAGE = "Welcome"
CHOOSER = "Create Start Menu Shortcut"
WELCOME, CREATE_LINK = 101, 102
(HEADING, FRAME0, ALREADY_EXISTS, SUB_FOLDER, FRAME1, REMOVE_ADVICE, FRAME2, DESKTOP_LINK,
 EXISTING_NAMES, WARNING, LIST, NO, DEFAULT, EXIT) = range(101, 115)
OK, YES, NO_BUTTON = 1, 6, 7
WS_EX_TOPMOST = 0x8
WS_EX_APPWINDOW = 0x40000
RED, WHITE = "FF0000", "FFFFFF"

WELCOME_TEXT = (
    "SYSTEM CHECK SUCCESSFUL\r\n"
    "The necessary Win32 runtime files are already correctly installed on this computer.\r\n"
    "\r\n"
    "THIS INSTALLATION\r\n"
    "This drag and drop installation is all that was required to instal this program. "
    "To uninstal, just delete the program folder or use the uninstaller provided.\r\n"
    "\r\n"
    "CREATING START MENU SHORTCUTS\r\n"
    "Select a folder for a Start Menu shortcut. Shortcuts will be deleted when the program "
    "is uninstalled."
)
CORRUPTED = "Shortcut script is corrupted. Start Menu links must be created manually."
ILLEGAL = 'Folder names cannot contain \\ / * ? # ; < > : | ,"'
LOG_FAILED = "A fatal error occurred when creating the Instal Log. Cannot continue."
SIDE_FILES = ("VB6Test.bat", "VB6Test.pif", "Installation Aborted")
LOG_HEADER = b"*** DO NOT EDIT OR DELETE THIS INSTALLATION LOG FILE *** #"
CAPTION_LINE = b"Vantrel by Kelm<Caption\r\n"


def link_facts(link: Path) -> dict:
    """What lnkinfo, a reader of the link format independent of Wine, finds in
    the link's header: the target's local path, size and attribute flags."""
    out = subprocess.run(["lnkinfo", str(link)], capture_output=True, timeout=30, check=True)
    header = out.stdout.decode("cp1252").split("Link target identifier:")[0]
    fields = {}
    for line in header.splitlines():
        key, colon, value = line.partition(":")
        if colon:
            fields.setdefault(key.strip(), value.strip())
    return {"path": fields.get("Local path", ""),
            "size": int(fields.get("File size", "0 bytes").split()[0]),
            "attributes": int(fields.get("File attribute flags", "0"), 16)}


FILE_ATTRIBUTE_DIRECTORY = 0x10


def assert_points_at_file(link: Path, target: Path):
    """The link names the existing target with the target's own size and attributes."""
    facts = link_facts(link)
    assert facts["path"].lower() == win_path(target).lower(), facts
    assert facts["size"] == target.stat().st_size > 0, facts
    assert facts["attributes"] and not facts["attributes"] & FILE_ATTRIBUTE_DIRECTORY, facts


@functools.cache
def release_folder() -> Path:
    """The program folder as the release lays it out, made once per session."""
    dest = OUT / "e2e-release"
    subprocess.run([ROOT / "scripts" / "release.sh", dest], check=True, timeout=120,
                   stdout=subprocess.DEVNULL)
    return dest / "Vantrel by Kelm"


def stamped(kept: bytes) -> bytes:
    """The log as the uninstaller expects it: the check line, then the kept lines.
    The check characters are the caption's 1st, 2nd and 4th characters moved by +4, -3, +6;
    one that would be LF or CR is written as "J" or "M" (plus 64)."""
    caption = next(l.split(b"<Caption")[0] for l in kept.split(b"\r\n") if b"<Caption" in l)
    check = [code + 64 if code in (10, 13) else code
             for code in (caption[0] + 4, caption[1] - 3, caption[3] + 6)]
    size = len(kept) + 68
    return (LOG_HEADER + bytes(check[:2]) + b"%05d" % size + bytes(check[2:]) + b"\r\n" + kept)


class Installer:
    """Welcome.exe in a fresh program folder holding the release's files, with a
    temporary folder of its own; every test ends it."""

    def __init__(self, driver, name, script: bytes | None = None, log: bytes | None = CAPTION_LINE,
                 component: Path | None = None):
        self.driver = driver
        self.folder = program_folder(name)
        release = release_folder()
        for file in ("Welcome.exe", "Vantrel.exe", "Uninstal.exe", "Welcome.lst"):
            shutil.copy2(release / file, self.folder)
        if script is not None:
            (self.folder / "Welcome.lst").write_bytes(script)
        if log is not None:
            (self.folder / "Instal.log").write_bytes(log)
        if component is not None:
            shutil.copy2(component, self.folder / "Stkit432.dll")
        self.temp = self.folder.parent / "temp folder"
        self.temp.mkdir()
        self.launched = None
        self.made = []  # Start Menu folders and desktop links to remove afterwards

    def start(self):
        exe = win_path(self.folder / "Welcome.exe")
        self.launched = Launched(exe, f'"{exe}"', env={"Temp": win_path(self.temp)})
        return self

    @property
    def pid(self):
        return self.launched.pid

    def msgbox(self, answer=None, timeout_ms=5000):
        return self.driver.msgbox(pid=self.pid, answer=answer, timeout_ms=timeout_ms)

    def front_page(self):
        window = self.driver.find(title=FRONT_PAGE, pid=self.pid)
        assert window, "the front page did not show"
        return window

    def chooser(self):
        self.driver.click(self.driver.control(self.front_page(), CREATE_LINK)["hwnd"])
        window = self.driver.find(title=CHOOSER, pid=self.pid)
        assert window, "the chooser did not show"
        return Chooser(self.driver, window)

    def ended(self, timeout=15):
        return self.launched.wait(timeout=timeout) is not None

    def self_removed(self, timeout=30) -> bool:
        """Welcome.exe and the batch are gone once the program has ended."""
        exe, batch = self.folder / "Welcome.exe", self.temp / "~eraseme.bat"
        return bool(wait_for(lambda: not exe.exists() and not batch.exists(), timeout=timeout))

    def close(self):
        if self.launched:
            self.launched.kill()
        for path in self.made:
            if path.is_dir():
                shutil.rmtree(path)
            else:
                path.unlink(missing_ok=True)
        log = self.folder / "Instal.log"
        if log.exists() and b"<UninstallKey" in log.read_bytes():
            remove_uninstall_entries(win_path(self.folder))


class Chooser:
    def __init__(self, driver, window):
        self.driver, self.window = driver, window
        self.ids = {c["id"]: c["hwnd"] for c in driver.controls(window)}

    def control(self, cid):
        return self.driver.control(self.window, cid)

    @property
    def name(self) -> str:
        return self.driver.text(self.ids[SUB_FOLDER]).decode("utf-8")

    def set_name(self, text):
        self.driver.settext(self.ids[SUB_FOLDER], text)

    def click(self, cid):
        self.driver.click(self.ids[cid])

    def label_states(self, samples=8, interval=0.1):
        """(text, visible) of lblAlreadyExists over a while."""
        states = []
        for _ in range(samples):
            info = self.driver.info(self.ids[ALREADY_EXISTS])
            states.append((info["title"], info["visible"] == "1"))
            time.sleep(interval)
        return states


@pytest.fixture
def programs():
    return unix_path(shell_folder("Programs"))


@pytest.fixture
def desktop():
    return unix_path(shell_folder("Desktop"))


@pytest.fixture
def installer(driver):
    made = []

    def make(name, **kwargs):
        made.append(Installer(driver, name, **kwargs))
        return made[-1]

    yield make
    for one in made:
        one.close()


def test_the_release_script_is_accepted_and_the_front_page_shows(driver, installer):
    run = installer("front-page")
    (run.folder / "CheckPeg").write_bytes(b"")
    run.start()
    window = run.front_page()
    assert not (run.folder / "CheckPeg").exists()
    info = driver.info(window)
    assert info["title"] == FRONT_PAGE
    assert info["client"] == "351 224"  # 5265 x 3360 twips
    left, top, right, bottom = map(int, info["rect"].split())
    assert abs((left + right) / 2 - 512) <= 1 and abs((top + bottom) / 2 - 384) <= 1, "centred"
    exstyle = int(info["exstyle"], 16)
    assert exstyle & WS_EX_TOPMOST and not exstyle & WS_EX_APPWINDOW
    style = int(info["style"], 16)
    assert not style & 0x00030000, "no minimise or maximise box"
    label = driver.control(window, WELCOME)
    assert driver.text(label["hwnd"]).decode("utf-8") == WELCOME_TEXT
    assert label["rect"] == (19, 14, 331, 176)
    button = driver.control(window, CREATE_LINK)
    assert button["text"] == "Create Start Menu Shortcut" and button["rect"] == (97, 185, 253, 215)
    driver.shot(window, "front-page")

    driver.close(window)  # neither the close box nor Escape closes it
    driver.key(driver.focus(window), "ESCAPE")
    time.sleep(0.5)
    assert run.launched.running() and driver.info(window)["visible"] == "1"
    assert run.msgbox(timeout_ms=300) is None


@pytest.mark.parametrize("damage", ["one byte more", "missing", "ninth entry"])
def test_a_corrupted_script_gives_only_its_message_then_everything_goes(driver, installer, damage):
    script = (release_folder() / "Welcome.lst").read_bytes()
    run = installer("corrupted")
    if damage == "one byte more":
        (run.folder / "Welcome.lst").write_bytes(script + b"x")
    elif damage == "missing":
        (run.folder / "Welcome.lst").unlink()
    else:
        (run.folder / "Welcome.lst").write_bytes(b"Vantrel.exe<StartMenu>V\r\n" * 9 + script)
    for name in SIDE_FILES:
        (run.folder / name).write_bytes(b"side")
    run.start()
    box = run.msgbox(answer=OK)
    assert box and box["text"] == CORRUPTED
    assert box["title"] == "Corrupted file error" and box["icon"] == "hand" and box["buttons"] == "1"
    assert driver.find(title=FRONT_PAGE, pid=run.pid, timeout_ms=200) is None
    assert run.ended()
    assert run.self_removed()
    left = sorted(p.name for p in run.folder.iterdir())
    assert left == ["Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll",
        "Uninstal.exe", "Vantrel.exe"]
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE
    assert not any(run.temp.iterdir())


def with_check_line(*lines: str) -> bytes:
    """The script lines and the check line the packaging adds: "#457 chk:", the
    first target's fourth character, then the size of the whole file."""
    body = "".join(line + "\r\n" for line in lines).encode("cp1252")
    first_target = next(line.split("<StartMenu>")[0] for line in lines if "<StartMenu>" in line)
    check = b"#457 chk:" + first_target[3].encode("cp1252")
    return body + check + b"%05d\r\n" % (len(body) + len(check) + 7)


ESCAPED = "E2E Escaped"


def escaping_script(start_menu_name="Vantrel by Kelm", desktop_name="Vantrel by Kelm") -> bytes:
    return with_check_line(f"Vantrel.exe<StartMenu>{start_menu_name}",
                           "Readme.txt<StartMenu>Vantrel Read Me",
                           f"Vantrel.exe<Desktop>{desktop_name}", "Vantrel by Kelm<StartMenuFolder")


@pytest.mark.parametrize("names", [
    {"start_menu_name": "..\\StartUp\\" + ESCAPED},
    {"start_menu_name": "C:\\" + ESCAPED},
    {"start_menu_name": "\\" + ESCAPED},
    {"desktop_name": "..\\" + ESCAPED},
], ids=["parent", "drive", "leading-backslash", "desktop-parent"])
def test_a_link_name_that_leaves_its_folder_makes_the_script_corrupted(
        driver, installer, startup_folder, programs, desktop, names):
    run = installer("escaping", script=escaping_script(**names))
    run.start()
    box = run.msgbox(answer=OK)
    assert box and box["text"] == CORRUPTED and box["title"] == "Corrupted file error"
    assert driver.find(title=FRONT_PAGE, pid=run.pid, timeout_ms=200) is None
    assert run.ended()
    assert run.self_removed()
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE
    _, startup = startup_folder
    for place in (startup, programs, programs.parent, desktop, desktop.parent, unix_path("C:\\")):
        assert not list(place.glob(ESCAPED + "*")), place
    assert not (programs / "Vantrel by Kelm").exists()


def test_two_dots_inside_a_link_name_stay_in_the_folder(driver, installer):
    """The same script with a name that stays inside is sound: the refusals above
    come from the names, not from the script's check line."""
    run = installer("dots-inside", script=escaping_script("Vantrel..Kelm")).start()
    run.front_page()
    assert run.msgbox(timeout_ms=300) is None


@pytest.fixture
def no_shell_folders():
    """The Shell Folders key gone for one test, and back afterwards."""
    key = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"
    saved = TOOLS / "shell-folders.reg"
    saved.unlink(missing_ok=True)
    reg("export", key, win_path(saved))
    assert saved.exists()
    reg("delete", key, "/f")
    yield
    reg("import", win_path(saved))
    assert shell_folder.__wrapped__("Programs")


def test_without_the_shell_folders_key_the_fatal_message_ends_the_program(driver, installer,
                                                                           no_shell_folders):
    run = installer("no-shell-folders").start()
    box = run.msgbox(answer=OK)
    assert box and box["text"] == "Unable to open registry key. Cannot continue"
    assert box["title"] == "Fatal error" and box["icon"] == "hand"
    assert run.ended()
    assert driver.find(title=FRONT_PAGE, pid=run.pid, timeout_ms=200) is None
    # Nothing is cleaned up: the installation can be run again.
    assert (run.folder / "Welcome.exe").exists() and (run.folder / "Welcome.lst").exists()
    assert not any(run.temp.iterdir())


@pytest.fixture
def existing_folders(programs):
    """A plain folder, a hidden one and a system one in the Start Menu programs folder
    (Wine keeps no read-only mark on folders)."""
    names = {"plain": "E2E Plain Tools", "hidden": "E2E Hidden Tools", "system": "E2E System Tools"}
    for name in names.values():
        (programs / name).mkdir(exist_ok=True)
    wine(["attrib", "+h", win_path(programs / names["hidden"])])
    wine(["attrib", "+s", win_path(programs / names["system"])])
    yield names
    wine(["attrib", "-h", win_path(programs / names["hidden"])])
    wine(["attrib", "-s", win_path(programs / names["system"])])
    for name in names.values():
        shutil.rmtree(programs / name, ignore_errors=True)


def test_the_chooser_lists_plain_folders_and_blinks_for_any_existing_name(driver, installer,
                                                                          existing_folders):
    run = installer("chooser").start()
    chooser = run.chooser()
    info = driver.info(chooser.window)
    assert info["client"] == "308 274"  # 4620 x 4110 twips
    assert int(info["exstyle"], 16) & WS_EX_TOPMOST
    items, selected = driver.items(chooser.ids[LIST])
    assert existing_folders["plain"] in items and selected == -1
    assert existing_folders["hidden"] not in items and existing_folders["system"] not in items
    assert items == sorted(items, key=str.lower)
    assert chooser.name == "Vantrel by Kelm"
    assert chooser.label_states(samples=3) == [("Start Menu Folder.", True)] * 3
    assert driver.pixels(chooser.ids[SUB_FOLDER], RED)[RED] == 0
    assert driver.control(chooser.window, DESKTOP_LINK)["text"] == "Create a shortcut on the desktop"

    for name in (existing_folders["plain"], existing_folders["hidden"].upper(),
                 existing_folders["system"], ""):
        chooser.set_name(name)
        states = chooser.label_states()
        assert {text for text, _ in states} == {"Selected folder exists!"}, name
        assert {shown for _, shown in states} == {True, False}, f"{name!r} does not blink"
        counts = driver.pixels(chooser.ids[SUB_FOLDER], RED, WHITE)
        assert counts[RED] > 100, f"{name!r} is not shown red"
    chooser.set_name("E2E Not There")
    assert chooser.label_states(samples=4) == [("Start Menu Folder.", True)] * 4
    assert driver.pixels(chooser.ids[SUB_FOLDER], RED)[RED] == 0


def test_typed_illegal_characters_never_reach_the_box_and_leading_spaces_go(driver, installer):
    run = installer("typing").start()
    chooser = run.chooser()
    box = chooser.ids[SUB_FOLDER]
    chooser.set_name("")
    driver.type(box, 'a\\b/*?#:<>|;,"c')
    assert wait_for(lambda: chooser.name == "abc", timeout=3), chooser.name
    chooser.set_name("")
    driver.type(box, "   d")
    assert wait_for(lambda: chooser.name == "d", timeout=3), repr(chooser.name)
    chooser.set_name(" ")
    assert wait_for(lambda: chooser.name == "", timeout=3), repr(chooser.name)
    chooser.set_name("   trailing stays  ")
    assert wait_for(lambda: chooser.name == "trailing stays  ", timeout=3), repr(chooser.name)


def test_a_name_typed_in_cyrillic_makes_its_folder(driver, installer, programs):
    # "о" and "м" are U+043E and U+043C: their low bytes are ">" and "<".
    name = "Программы"
    run = installer("typed-cyrillic")
    run.made.append(programs / name)
    run.start()
    chooser = run.chooser()
    xdotool.click(driver.centre(chooser.ids[SUB_FOLDER]))
    # Wine takes the first key of a letter the keyboard lacks as no key (see type_text):
    # one goes first, then the box is emptied.
    xdotool.type_text(name[0])
    time.sleep(0.5)
    chooser.set_name("")
    xdotool.type_text(name)
    assert wait_for(lambda: chooser.name == name, timeout=5), chooser.name
    chooser.click(EXIT)
    box = run.msgbox(answer=YES)
    assert box and box["text"] == f'Confirm to create Start Menu folder "{name}" ?', box
    box = run.msgbox(answer=OK, timeout_ms=15000)
    assert box and box["text"] == "Shortcuts were successfully created.", box
    assert run.ended()
    assert sorted(p.name for p in (programs / name).iterdir()) == sorted(
        f"{n}.lnk" for n in RELEASE_LINKS)
    assert f"{name}<StartMenuFolder\r\n".encode() in (run.folder / "Instal.log").read_bytes()


def test_pasted_illegal_characters_are_reported_the_second_time_with_the_manual_question(
        driver, installer, programs):
    run = installer("pasting").start()
    chooser = run.chooser()
    chooser.set_name("")
    driver.paste(chooser.ids[SUB_FOLDER], "a\\b")
    assert wait_for(lambda: chooser.name == "a\\b", timeout=3), chooser.name

    chooser.click(EXIT)
    box = run.msgbox(answer=OK)
    assert box["text"] == ILLEGAL and box["title"] == "Illegal characters in folder name"
    assert box["icon"] == "hand" and box["buttons"] == "1"
    assert run.msgbox(timeout_ms=500) is None, "the first time brings no question"

    for answers in ((NO_BUTTON,), (YES, NO_BUTTON)):
        chooser.click(EXIT)
        assert run.msgbox(answer=OK)["text"] == ILLEGAL
        question = run.msgbox(answer=answers[0])
        assert question["text"] == "Would you prefer to create start Menu Shortcuts manually?"
        assert question["title"] == "Problem creating Start Menu folder"
        assert question["icon"] == "question" and question["default"] == str(NO_BUTTON)
        if len(answers) > 1:
            confirm = run.msgbox(answer=answers[1])
            assert confirm["text"] == "Are you sure you wish to create Start Menu shortcuts manually?"
            assert confirm["title"] == "Confirm exit" and confirm["icon"] == "none"
            assert confirm["default"] == str(NO_BUTTON)
        assert run.msgbox(timeout_ms=500) is None
        assert run.launched.running()
    assert not (programs / "a").exists() and not (programs / "b").exists()


def test_choosing_to_make_the_shortcuts_by_hand_ends_at_once_and_leaves_everything(
        driver, installer):
    run = installer("by-hand").start()
    chooser = run.chooser()
    chooser.set_name("x:y")
    for answer in (None, YES):
        chooser.click(EXIT)
        run.msgbox(answer=OK)
        if answer:
            run.msgbox(answer=YES)
            run.msgbox(answer=YES)
    assert run.ended()
    time.sleep(1)
    assert (run.folder / "Welcome.exe").exists() and (run.folder / "Welcome.lst").exists()
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE
    assert not any(run.temp.iterdir())


def test_reset_default_brings_back_the_proposed_name(driver, installer, existing_folders):
    run = installer("reset-default").start()
    chooser = run.chooser()
    chooser.set_name(existing_folders["plain"])
    assert chooser.label_states(samples=3)[0][0] == "Selected folder exists!"
    chooser.click(DEFAULT)
    assert wait_for(lambda: chooser.name == "Vantrel by Kelm", timeout=3)
    assert chooser.label_states(samples=3) == [("Start Menu Folder.", True)] * 3
    assert driver.control(chooser.window, DEFAULT)["text"] == "Reset &Default"


def test_the_list_only_informs_and_hands_the_focus_on(driver, installer, existing_folders):
    run = installer("list-mouse").start()
    chooser = run.chooser()
    left, top, right, _ = driver.rect(chooser.ids[LIST])
    xdotool.press((left + 20, top + 8))
    time.sleep(0.3)
    assert driver.info(chooser.ids[WARNING])["visible"] == "1"
    assert driver.info(chooser.ids[EXISTING_NAMES])["visible"] == "0"
    assert driver.pixels(chooser.ids[WARNING], RED)[RED] > 0
    xdotool.release()
    xdotool.move((0, 0))
    assert wait_for(lambda: driver.info(chooser.ids[WARNING])["visible"] == "0", timeout=3)
    assert driver.info(chooser.ids[EXISTING_NAMES])["visible"] == "1"
    assert driver.items(chooser.ids[LIST])[1] == -1
    assert int(driver.focus(chooser.window), 16) == int(chooser.ids[EXIT], 16)
    assert chooser.name == "Vantrel by Kelm"


def test_exit_with_no_shortcut_asks_and_no_keeps_the_chooser(driver, installer, programs):
    run = installer("exit-no").start()
    for name in SIDE_FILES:
        (run.folder / name).write_bytes(b"side")
    chooser = run.chooser()
    driver.close(chooser.window)  # the close box is refused
    chooser.click(NO)
    box = run.msgbox(answer=NO_BUTTON)
    assert box["text"] == "Are you sure you wish to exit without creating start menu shortcuts?"
    assert box["title"] == "Are you sure?" and box["icon"] == "hand"
    assert box["buttons"] == "6,7" and box["default"] == str(NO_BUTTON)
    time.sleep(0.3)
    assert run.launched.running() and driver.info(chooser.window)["visible"] == "1"

    chooser.click(NO)
    run.msgbox(answer=YES)
    assert run.ended()
    assert run.self_removed()
    assert sorted(p.name for p in run.folder.iterdir()) == [
        "Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll",
        "Uninstal.exe", "Vantrel.exe"]
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE
    assert not (programs / "Vantrel by Kelm").exists()


def create_in(run, chooser, name):
    """Names the folder, presses "Create &Shortcut then Exit" and confirms."""
    chooser.set_name(name)
    chooser.click(EXIT)
    box = run.msgbox(answer=YES)
    assert box and box["text"] == f'Confirm to create Start Menu folder "{name}" ?', box
    assert box["title"] == "Confirm to create folder" and box["icon"] == "none"
    assert box["buttons"] == "6,7" and box["default"] == str(YES)


def entry_line(program_folder: Path) -> bytes:
    """The log line naming the one entry among the installed programs that belongs to the
    folder and starts its uninstaller."""
    ((key, values),) = uninstall_entries_of(win_path(program_folder))
    assert values["UninstallString"] == f'"{win_path(program_folder)}\\Uninstal.exe"'
    return key.encode() + b"<UninstallKey\r\n"


def expected_block(names, folder_name, desktop_link=None, program_folder=None):
    """The lines Welcome appends; with the program folder, the line of its uninstall entry."""
    programs = shell_folder("Programs").encode()
    block = b"".join(b"%s.lnk<StartMenuLink\r\n" % n.encode() for n in names)
    if desktop_link:
        block += b"%s.lnk<DeskTopLink\r\n" % desktop_link.encode()
        block += shell_folder("Desktop").encode() + b"<DeskTopPath\r\n"
    block += folder_name.encode() + b"<StartMenuFolder\r\n" + programs + b"<StartMenuPath\r\n"
    return block + entry_line(program_folder) if program_folder else block


RELEASE_LINKS = {"Vantrel by Kelm": "Vantrel.exe", "Vantrel Read Me": "Readme.txt",
                 "About Vantrel by Kelm": "Caddel.exe", "Uninstall Vantrel by Kelm": "Uninstal.exe"}


@pytest.mark.parametrize("desktop_ticked", [True, False])
def test_create_makes_the_folder_the_shortcuts_and_the_log_then_cleans_up(
        driver, installer, programs, desktop, desktop_ticked):
    name = "E2E Vantrel " + ("with desktop" if desktop_ticked else "no desktop")
    old_log = CAPTION_LINE + b"C:\\old<InstallPath\r\nan old *** line\r\n"
    run = installer("create", log=old_log)
    folder, desktop_link = programs / name, desktop / "Vantrel by Kelm.lnk"
    run.made += [folder, desktop_link]
    desktop_link.unlink(missing_ok=True)
    for side in SIDE_FILES:
        (run.folder / side).write_bytes(b"side")
    run.start()
    chooser = run.chooser()
    if not desktop_ticked:
        chooser.click(DESKTOP_LINK)  # posted, so it comes before the click below
    create_in(run, chooser, name)
    box = run.msgbox(answer=OK, timeout_ms=15000)
    assert box["text"] == "Shortcuts were successfully created."
    assert box["title"] == "Success" and box["icon"] == "none"
    assert run.ended()

    assert sorted(p.name for p in folder.iterdir()) == sorted(f"{n}.lnk" for n in RELEASE_LINKS)
    for link, target in RELEASE_LINKS.items():
        resolved = driver.resolve(win_path(folder / f"{link}.lnk"))
        assert resolved["path"].lower() == win_path(run.folder / target).lower()
        assert resolved["arguments"] == ""
        assert_points_at_file(folder / f"{link}.lnk", run.folder / target)
    if desktop_ticked:
        resolved = driver.resolve(shell_folder("Desktop") + "\\Vantrel by Kelm.lnk")
        assert resolved["path"].lower() == win_path(run.folder / "Vantrel.exe").lower()
        assert_points_at_file(desktop_link, run.folder / "Vantrel.exe")
    else:
        assert not desktop_link.exists()

    kept = CAPTION_LINE + b"C:\\old<InstallPath\r\n" + expected_block(
        RELEASE_LINKS, name, "Vantrel by Kelm" if desktop_ticked else None, run.folder)
    assert (run.folder / "Instal.log").read_bytes() == stamped(kept)
    assert run.self_removed()
    assert sorted(p.name for p in run.folder.iterdir()) == [
        "Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll",
        "Uninstal.exe", "Vantrel.exe"]


@pytest.mark.parametrize("log, kept_head", [
    (b"Vantrel by Kelm<Caption", CAPTION_LINE),  # no line end: one is added before the block
    (b"\tVantrel by Kelm<Caption\r\n", None),  # a check character that would be CR
    (b"*** Vantrel by Kelm ***<Caption\r\n", None),  # stars on the caption line
], ids=["open-log", "check-character-CR", "stars"])
def test_an_unusual_log_keeps_its_lines_apart_and_its_caption_line(driver, installer, programs,
                                                                   log, kept_head):
    name = "E2E Unusual Log"
    run = installer("unusual-log", log=log)
    run.made.append(programs / name)
    run.start()
    chooser = run.chooser()
    chooser.click(DESKTOP_LINK)
    create_in(run, chooser, name)
    run.msgbox(answer=OK, timeout_ms=15000)
    assert run.ended()
    stamped_log = (run.folder / "Instal.log").read_bytes()
    assert stamped_log == stamped((kept_head or log) + expected_block(RELEASE_LINKS, name,
                                                                    program_folder=run.folder))
    # The check line is one line of 66 bytes, whatever the caption gives.
    assert stamped_log.index(b"\r\n") == 66
    assert b"\r" not in stamped_log[:66] and b"\n" not in stamped_log[:66]


def test_an_existing_name_or_no_to_the_question_makes_nothing(driver, installer, programs,
                                                             existing_folders):
    run = installer("create-refused").start()
    chooser = run.chooser()
    chooser.set_name(existing_folders["hidden"])
    chooser.click(EXIT)
    box = run.msgbox(answer=OK)
    assert box["text"] == f'Start Menu folder "{existing_folders["hidden"]}" already exists. Cannot continue.'
    assert box["title"] == "Select only a unique folder path" and box["icon"] == "none"
    chooser.set_name("E2E Declined")
    chooser.click(EXIT)
    run.msgbox(answer=NO_BUTTON)
    time.sleep(0.3)
    assert not (programs / "E2E Declined").exists()
    assert chooser.name == "E2E Declined" and run.launched.running()
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE


def test_a_component_that_keeps_failing_gets_eleven_passes_then_the_error(driver, installer,
                                                                           programs):
    name = "E2E Refused"
    refusing = OUT / "win" / "tests" / "e2e" / "tools" / "refusing" / "Stkit432.dll"
    run = installer("refused", component=refusing)
    run.made.append(programs / name)
    run.start()
    create_in(run, run.chooser(), name)
    box = run.msgbox(answer=OK, timeout_ms=20000)
    assert box["text"] == "An error occurred whilst creating shortcuts. Links must be created manually."
    assert box["title"] == "Shortcut error - operation aborted" and box["icon"] == "hand"
    assert run.ended()
    calls = (run.folder / "Stkit432.calls").read_bytes().decode("utf-8").split("\r\n")[:-1]
    expected = [f"\\{name}|{link}|{win_path(run.folder / target)}|" for link, target in RELEASE_LINKS.items()]
    expected.append(f"..\\..\\Desktop|Vantrel by Kelm|{win_path(run.folder / 'Vantrel.exe')}|")
    assert calls == expected * 11
    assert (programs / name).is_dir() and not any((programs / name).iterdir())
    assert (run.folder / "Instal.log").read_bytes() == CAPTION_LINE
    assert run.self_removed()


@pytest.mark.parametrize("trouble", ["no caption", "draft blocked"])
def test_a_log_that_cannot_be_stamped_is_fatal_and_stays_whole(driver, installer, programs,
                                                               trouble):
    name = "E2E Log Trouble"
    log = b"Vantrel<InstallPath\r\n" if trouble == "no caption" else CAPTION_LINE
    run = installer("log-trouble", log=log)
    run.made.append(programs / name)
    if trouble == "draft blocked":
        (run.folder / "Instal.log.new").mkdir()  # the new log cannot be written beside the old
    run.start()
    chooser = run.chooser()
    chooser.click(DESKTOP_LINK)
    create_in(run, chooser, name)
    run.msgbox(answer=OK, timeout_ms=15000)
    box = run.msgbox(answer=OK)
    assert box["text"] == LOG_FAILED and box["title"] == "Error" and box["icon"] == "hand"
    assert run.ended()
    # The block stays appended, unstamped; nothing is cleaned up but the entry among the
    # installed programs, whose uninstaller would refuse the log.
    key = own_key(win_path(run.folder)).encode() + b"<UninstallKey\r\n"
    assert (run.folder / "Instal.log").read_bytes() == (
        log + expected_block(RELEASE_LINKS, name) + key)
    assert uninstall_entries_of(win_path(run.folder)) == []
    assert (run.folder / "Welcome.exe").exists() and (run.folder / "Welcome.lst").exists()
    assert not any(run.temp.iterdir())


def test_the_batch_gives_up_on_a_program_file_it_cannot_delete(driver, installer):
    run = installer("stuck")
    exe = run.folder / "Welcome.exe"
    run.start()
    run.chooser().click(NO)
    wine(["attrib", "+r", win_path(exe)])
    run.msgbox(answer=YES)
    assert run.ended()
    batch = run.temp / "~eraseme.bat"
    assert wait_for(batch.exists, timeout=5)
    assert wait_for(lambda: not batch.exists(), timeout=90), "the batch keeps trying"
    assert exe.exists()
    wine(["attrib", "-r", win_path(exe)])


@pytest.mark.parametrize("way_out, code", [
    ("corrupted script", 0), ("no shell folders", 1), ("exit with no shortcut", 0),
    ("by hand", 0), ("log failure", 1), ("shortcuts made", 0)])
def test_each_way_out_ends_with_its_exit_code(driver, installer, programs, request, way_out,
                                              code):
    if way_out == "no shell folders":
        request.getfixturevalue("no_shell_folders")
    run = installer("way-out",
                    log=b"Vantrel<InstallPath\r\n" if way_out == "log failure" else CAPTION_LINE)
    if way_out == "corrupted script":
        (run.folder / "Welcome.lst").write_bytes(
            (release_folder() / "Welcome.lst").read_bytes() + b"x")
    run.start()
    if way_out in ("corrupted script", "no shell folders"):
        run.msgbox(answer=OK)
    elif way_out == "exit with no shortcut":
        run.chooser().click(NO)
        run.msgbox(answer=YES)
    elif way_out == "by hand":
        chooser = run.chooser()
        chooser.set_name("x:y")
        chooser.click(EXIT)
        run.msgbox(answer=OK)
        chooser.click(EXIT)
        for answer in (OK, YES, YES):
            run.msgbox(answer=answer)
    else:
        name = "E2E Way Out"
        run.made.append(programs / name)
        chooser = run.chooser()
        chooser.click(DESKTOP_LINK)
        create_in(run, chooser, name)
        run.msgbox(answer=OK, timeout_ms=15000)
        if way_out == "log failure":
            run.msgbox(answer=OK)
    assert run.launched.wait(timeout=15) == code
    # Only Finish takes the script away.
    finished = way_out in ("corrupted script", "exit with no shortcut", "shortcuts made")
    assert (run.folder / "Welcome.lst").exists() != finished
