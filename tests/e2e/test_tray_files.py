"""Files in the subfolder menus, switched on by hand with [Options] Files=On: a folder's
files after its subfolders, in Explorer's order and view, each opened as Explorer opens it
(a document by its type's program, a shortcut by its target, a program in its own folder)."""

import shutil

import pytest

from conftest import shell_folder
from test_tray_open import logged
from test_tray_subfolders import GREEK, PART, captions, explorer_view, menu_with  # noqa: F401
from tray import folder_with_stub_companion, read_log, settings_text, stub_program, write_lines
from wine import DRIVE_C, reg, unix_path, wait_for, win_path

TYPE = ".vtst"  # a type of the tests' own, opened by a stand-in program


@pytest.fixture(scope="module")
def viewer_log():
    """The test type registered with a stand-in program; the log of what it was asked to open."""
    log = stub_program(DRIVE_C / "e2e-viewer" / "viewer.exe")
    command = f'"{win_path(DRIVE_C / "e2e-viewer" / "viewer.exe")}" "%1"'
    for args in ((f"HKCR\\{TYPE}", "/ve", "/d", "VantrelTest.Document", "/f"),
                 ("HKCR\\VantrelTest.Document\\shell\\open\\command", "/ve", "/d", command, "/f")):
        assert reg("add", *args).returncode == 0
    yield log
    reg("delete", f"HKCR\\{TYPE}", "/f")
    reg("delete", "HKCR\\VantrelTest.Document", "/f")


@pytest.fixture(autouse=True)
def fresh_viewer_log(viewer_log):
    viewer_log.unlink(missing_ok=True)


def files_tree(name, options=("Files=On",)):
    """A program folder whose favourite "Docs" holds two subfolders, documents of the test
    type, a program, a file of no known type and a hidden one (Wine hides a name that starts
    with a dot); and "Long", whose file's path passes 260 characters."""
    folder = folder_with_stub_companion(name)
    docs = folder.parent / "Docs"
    for sub in ("Sub 10", "Sub 2"):
        (docs / sub).mkdir(parents=True)
    for file in (f"note 10{TYPE}", f"note 2{TYPE}", f"{GREEK}{TYPE}", "raw.zzqv", ".hidden.zzqv"):
        (docs / file).write_bytes(b"")
    stub_program(docs / "Start me.exe")
    long = folder.parent.joinpath("Long", PART, PART, PART, PART)
    long.mkdir(parents=True)
    (long / f"deep{TYPE}").write_bytes(b"")
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["Docs", "Long"] + ["Not Set"] * 6,
        paths=[win_path(docs), win_path(folder.parent / "Long")] + [""] * 6),
        "", "[Options]", *options)
    return folder, docs, long


@pytest.mark.parametrize("hidden", [1, 2])
def test_files_follow_the_folders_in_explorers_order_and_open_by_their_type(
        start_tray, viewer_log, explorer_view, hidden):
    explorer_view(hidden)
    folder, docs, _ = files_tree(f"files-order-{hidden}")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Docs")
    menu = menu_with(tray, "Sub 2")
    # The test type is registered: its extension is hidden, as Explorer hides it; the
    # others' are shown (this system knows no type ".exe").
    shown_hidden = [".hidden.zzqv"] if hidden == 1 else []
    assert captions(menu) == ["Open", "-", "Sub 2", "Sub 10"] + shown_hidden + [
        "note 2", "note 10", "raw.zzqv", "Start me.exe", GREEK]
    assert [i.kind for i in menu[2:4]] == ["submenu", "submenu"]
    assert all(i.kind == "entry" and i.enabled for i in menu[4:])
    tray.choose("note 10")
    viewer = win_path(viewer_log.with_suffix(""))
    assert logged(viewer_log) == [f'"{viewer}" "{win_path(docs)}\\note 10{TYPE}"']

    # A name outside the code page, in a submenu whose listing is not asked yet.
    tray.open_menu()
    tray.choose("1. Docs", GREEK)
    assert logged(viewer_log, 2)[1] == f'"{viewer}" "{win_path(docs)}\\{GREEK}{TYPE}"'


def test_a_program_starts_in_its_own_folder_and_a_shortcut_opens_its_target(start_tray, driver):
    folder, docs, _ = files_tree("files-programs")
    # A shortcut made by the shortcut component in the Start Menu, then moved into the folder.
    target_log = stub_program(folder.parent / "Elsewhere" / "target.exe")
    made_in = unix_path(shell_folder("Programs")) / "files-programs"
    shutil.rmtree(made_in, ignore_errors=True)
    made_in.mkdir()
    driver.make_link(win_path(folder / "Stkit432.dll"), "files-programs", "Target",
                     win_path(folder.parent / "Elsewhere" / "target.exe"))
    assert wait_for(lambda: (made_in / "Target.lnk").exists(), timeout=5)
    shutil.move(made_in / "Target.lnk", docs / "Target.lnk")
    shutil.rmtree(made_in)
    tray = start_tray(folder)

    tray.open_menu()
    tray.choose("1. Docs", "Start me.exe")
    program = win_path(docs / "Start me.exe")
    assert [line.strip('"') for line in logged(docs / "Start me.exe.log")] == [program]
    assert read_log(docs / "Start me.exe.cwd") == [win_path(docs)]

    tray.open_menu()
    tray.choose("1. Docs", "Target")
    target = win_path(folder.parent / "Elsewhere" / "target.exe")
    assert [line.strip('"') for line in logged(target_log)] == [target]


def test_a_file_gone_since_the_listing_is_reported(start_tray, viewer_log):
    folder, docs, _ = files_tree("files-gone")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Docs")
    menu_with(tray, "note 2")
    (docs / f"note 2{TYPE}").unlink()
    tray.choose("note 2")
    box = tray.message()
    assert box and (box["title"], box["text"]) == ("File error", "The file does not exist"), box
    assert read_log(viewer_log) == []


def test_a_file_past_260_characters_opens(start_tray, viewer_log):
    folder, _, long = files_tree("files-long")
    assert len(win_path(long / f"deep{TYPE}")) > 260
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("2. Long", PART, PART, PART, PART, "deep")
    opened = logged(viewer_log)[0]
    # The shell takes no path that long: it is given the file's short name, which names it.
    assert opened.startswith(f'"{win_path(viewer_log.with_suffix(""))}" "') and \
        opened.upper().endswith(f'{TYPE.upper()}"'), opened


@pytest.mark.parametrize("options", [("Subfolders=On", "Files=off"), ("Subfolders=On", "Files=1"),
                                     ("Subfolders=On", "Files="), ("Subfolders=On",)])
def test_any_other_value_lists_folders_only(start_tray, options):
    folder, _, _ = files_tree(f"files-off-{len(options)}-{options[-1][6:] or 'blank'}", options)
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Docs")
    assert captions(menu_with(tray, "Sub 2")) == ["Open", "-", "Sub 2", "Sub 10"]


def test_files_alone_switches_the_subfolder_menus_on(start_tray):
    folder, _, _ = files_tree("files-alone", ("fILES=oN",))
    top = start_tray(folder).open_menu()
    assert [i.kind for i in top[:2]] == ["submenu", "submenu"]
