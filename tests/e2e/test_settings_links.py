"""Settings kept through a link, as a package manager keeps a program's settings across
updates (a hard link into its "persist" folder) or a user keeps them elsewhere (a symbolic
link): every write of the programs goes into the file itself, so every name of it sees
the change and the file keeps its permissions; a write that fails says so and loses
nothing."""

import os
import subprocess

import pytest

from choosers import open_chooser
from config import DONE, config_folder
from test_unicode_names import CYRILLIC, UTF16_MARK
from tray import folder_with_stub_companion, stub_program, write_lines
from wine import win_path

MODE = 0o640  # not what a file made anew gets


def kept_elsewhere(path, how: str):
    """Moves the file to a "persist" folder beside the program folder and puts a hard or a
    symbolic link to it in its place; the kept file's path."""
    persist = path.parent.parent / "persist"
    persist.mkdir(exist_ok=True)
    kept = persist / path.name
    path.rename(kept)
    kept.chmod(MODE)
    if how == "hard":
        os.link(kept, path)
    else:
        path.symlink_to(kept)
    return kept


def assert_still_linked(path, kept, how: str, before: bytes):
    """Both names hold the same changed bytes, the link and the permissions as they were."""
    if how == "hard":
        assert not path.is_symlink() and os.stat(path).st_nlink == 2, "the hard link was cut"
        assert os.path.samefile(path, kept)
    else:
        assert path.is_symlink() and os.readlink(path) == str(kept), "the symbolic link was replaced"
    assert path.read_bytes() == kept.read_bytes()
    assert kept.read_bytes() != before, "nothing was written"
    assert kept.stat().st_mode & 0o777 == MODE


def done_with_name(name):
    def write(open_config, start_tray, folder):
        config = open_config(folder)
        config.type_name(1, name)
        assert config.done() == 0
    return write


def mode_entry(open_config, start_tray, folder):
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("Explore Mode")


def icon_chooser(open_config, start_tray, folder):
    config = open_config(folder)
    chooser = open_chooser(config, "icon")
    chooser.press(2)
    assert chooser.marked() == 2
    chooser.close()


BROWSER = ("Web Browser", "web.exe")


def browser_chooser(open_config, start_tray, folder):
    program = folder.parent.joinpath(*BROWSER)
    config = open_config(folder)
    chooser = open_chooser(config, "browser")
    chooser.open_input().answer(win_path(program))
    assert chooser.label() == win_path(program)
    chooser.close()


def ansi_name(data):
    return b"\r\n2=Kept name\r\n" in data


def unicode_name(data):
    return data.startswith(UTF16_MARK) and f"\r\n2={CYRILLIC}\r\n" in data[2:].decode("utf-16-le")


WRITERS = {
    # writer, the program folder it needs, the file it writes, what that file holds after
    "done-ansi": (done_with_name("Kept name"), config_folder, "Vantrel.ini", ansi_name),
    "done-unicode": (done_with_name(CYRILLIC), config_folder, "Vantrel.ini", unicode_name),
    "mode-entry": (mode_entry, folder_with_stub_companion, "Vantrel.ini",
                   lambda data: b"\r\nExplorerMode=Explore\r\n" in data),
    "icon-chooser": (icon_chooser, config_folder, "Vantrel.ini",
                     lambda data: data.endswith(b"\r\n[TrayIcon]\r\nDefault=2\r\n")),
    "browser-chooser": (browser_chooser, config_folder, "Browser.txt", None),
}


@pytest.mark.parametrize("how", ["hard", "symbolic"])
@pytest.mark.parametrize("writer", list(WRITERS))
def test_every_write_of_a_settings_file_keeps_its_links(open_config, start_tray, writer, how):
    write, made, name, holds = WRITERS[writer]
    folder = made(f"links-{writer}-{how}", mode="Normal")
    program = stub_program(folder.parent.joinpath(*BROWSER)).with_suffix("")
    path = folder / name
    if name == "Browser.txt":  # a browser chosen before
        write_lines(path, win_path(folder / "Caddel.exe"))
    before = path.read_bytes()
    kept = kept_elsewhere(path, how)
    write(open_config, start_tray, folder)
    assert_still_linked(path, kept, how, before)
    data = kept.read_bytes()
    if holds:
        assert holds(data), data
    else:
        assert data == win_path(program).encode() + b"\r\n"


@pytest.mark.parametrize("name, holds", [("Kept name", ansi_name), (CYRILLIC, unicode_name)])
def test_a_settings_write_that_fails_says_so_and_loses_nothing(open_config, name, holds):
    folder = config_folder(f"links-unwritable-{len(name)}", mode="Normal")
    settings = folder / "Vantrel.ini"
    before = settings.read_bytes()
    config = open_config(folder)
    config.type_name(1, name)
    # Wine as root writes read-only files; an immutable one refuses as Windows does.
    subprocess.run(["chattr", "+i", settings], check=True, timeout=10)
    try:
        config.click(DONE)
        report = config.message(answer=1)
        assert report, "the failed write was not reported"
        assert report["text"].startswith(f"Cannot write {win_path(folder)}\\Vantrel.ini\\r\\n")
        assert "denied" in report["text"].lower()
        assert settings.read_bytes() == before
        assert not settings.with_suffix(".ini.new").exists()
    finally:
        subprocess.run(["chattr", "-i", settings], timeout=10)
    # Writable again, the same Done saves it.
    assert config.done() == 0
    assert holds(settings.read_bytes())
