"""The shell's own context menu on the menu's entries, switched on by hand in the settings
file ([Options] ContextMenu=On): a right click or the Applications key on a favourite, a
drive or a subfolder shows it over the open menu, which stays beneath; a verb chosen is the
shell's own, carried out once both menus have closed."""

import shutil
import subprocess

import pytest

from test_tray_keys import WM_CONTEXTMENU, WM_MOUSEMOVE, send_events
from test_tray_open import logged
from test_tray_subfolders import captions
from tray import folder_with_stub_companion, read_log, settings_text, stub_program, write_lines
from wine import DRIVE_C, reg, wait_for, win_path

# What Wine's shell gives a folder, in its order (its first entry, "&Select", aside).
FOLDER_VERBS = ["E&xplore", "&Open", "-", "C&ut", "&Copy", "-", "Create &Link", "&Delete",
                "&Rename", "-", "&Properties"]
# Wine's Folder class has no command for Explore, and its "Open" is a DDE command to a
# server ("Folders") that Wine 8 does not run: the shell says "There is no Windows program
# configured to open this type of file." for both (measured). Explore is registered here as
# Explorer registers it, leading to a stub.
EXPLORE = "HKLM\\Software\\Classes\\Folder\\shell\\explore"


def context_folder(name, options=("Subfolders=On", "ContextMenu=On")):
    """A program folder whose one favourite, "Tree", holds the subfolders "alpha" and
    "Scratch"."""
    folder = folder_with_stub_companion(name)
    tree = folder.parent / "Tree"
    for sub in ("alpha", "Scratch"):
        (tree / sub).mkdir(parents=True)
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["Tree"] + ["Not Set"] * 7, paths=[win_path(tree)] + [""] * 7),
        "", "[Options]", *options)
    return folder, tree


def right_click(tray, caption):
    tray.choose(caption, button=3)


def context_menu(tray, timeout=5):
    """The open menus once the shell's is among them: it, and the menus beneath."""
    def find():
        menus = tray.read_menus() or []
        shells = [m for m in menus if "&Properties" in captions(m)]
        return (shells[0], [m for m in menus if m is not shells[0]]) if shells else None
    found = wait_for(find, timeout=timeout)
    assert found, f"no context menu; open: {[captions(m) for m in tray.read_menus(500) or []]}"
    return found


def no_context_menu(tray):
    return wait_for(lambda: not any("&Properties" in captions(m)
                                    for m in tray.read_menus(500) or []), timeout=5)


def closed_beneath(tray):
    """Under Wine the end of a nested menu ends the menus beneath it too (measured: its menu
    loops share one flag that ends them); nothing is chosen, and the program goes on."""
    assert tray.read_menus(500) is None
    assert tray.process.running()
    assert captions(tray.open_menu())[0] == "1. Tree"


@pytest.fixture
def explore_verb():
    """Explorer's Explore verb for folders, leading to a stub of its own, for one scenario:
    the stub's path and its log."""
    folder = DRIVE_C / "e2e-env" / "explore-verb"
    shutil.rmtree(folder, ignore_errors=True)
    stub = folder / "explorer.exe"
    log = stub_program(stub)
    result = reg("add", EXPLORE + "\\command", "/ve", "/d", f'"{win_path(stub)}" /e,"%1"', "/f")
    assert result.returncode == 0, result
    yield win_path(stub), log
    reg("delete", EXPLORE, "/f")


@pytest.mark.parametrize("name, path, entry", [
    ("favourite", (), "1. Tree"),
    ("drive", ("Drives",), "C:\\"),
    ("subfolder", ("1. Tree",), "alpha"),
])
def test_it_shows_over_the_open_menu_and_esc_closes_it(start_tray, name, path, entry):
    folder, _ = context_folder(f"context-shows-{name}")
    tray = start_tray(folder)
    top = tray.open_menu()
    tray.choose(*path)
    tray.entry(entry)
    beneath = [captions(m) for m in tray.read_menus()]
    right_click(tray, entry)
    shell, open_menus = context_menu(tray)
    assert [c for c in captions(shell) if c != "&Select"] == FOLDER_VERBS
    # The menus open before stay open beneath it (the button's press opened the entry's own
    # submenu, if it has one).
    assert all(menu in [captions(m) for m in open_menus] for menu in beneath), \
        (beneath, [captions(m) for m in open_menus])
    if entry == "alpha":
        # Over a submenu, for the README.
        screen = tray.driver.shot("0", "tray-context-menu")
        right = max(i.rect[2] for m in (shell, *open_menus) for i in m) + 12
        bottom = max(top[-1].rect[3], shell[-1].rect[3]) + 12
        subprocess.run(["/usr/bin/convert", str(screen), "-crop", f"{right}x{bottom}+0+0",
                        "+repage", str(screen)], check=True, timeout=30)

    tray.driver.key(tray.hidden_window(), "ESCAPE")
    assert no_context_menu(tray), "Esc left the context menu open"
    closed_beneath(tray)
    assert read_log(tray.windir / "explorer.exe.log") == []


def test_explore_is_the_shells_verb_carried_out_after_both_menus(start_tray, explore_verb):
    """The shell's Explore, not the program's Normal mode, which would open without "/e"."""
    stub, log = explore_verb
    tray, tree = verb_on_subfolder(start_tray, "context-explore", "alpha", "E&xplore")
    assert logged(log) == [f'"{stub}" /e,"{win_path(tree)}\\alpha"']
    assert read_log(tray.windir / "explorer.exe.log") == []
    assert tray.menu_window() is None, "a menu stayed open"


def verb_on_subfolder(start_tray, name, subfolder, verb):
    """A program with the tree as its favourite, the verb chosen in the subfolder's context
    menu."""
    folder, tree = context_folder(name)
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Tree")
    right_click(tray, subfolder)
    context_menu(tray)
    tray.choose(verb)
    return tray, tree


def test_copy_puts_the_item_on_the_clipboard(start_tray):
    tray, tree = verb_on_subfolder(start_tray, "context-copy", "alpha", "&Copy")
    alpha = f"{win_path(tree)}\\alpha"
    assert wait_for(lambda: tray.driver.clip_files() == [alpha], timeout=5), \
        tray.driver.clip_files()
    assert tray.menu_window() is None


def test_a_files_entry_has_the_files_context_menu_and_copy_holds_the_file(start_tray):
    folder, tree = context_folder("context-file", ("Files=On", "ContextMenu=On"))
    (tree / "notes.zzqv").write_bytes(b"")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Tree")
    right_click(tray, "notes.zzqv")
    shell, _ = context_menu(tray)
    assert "&Copy" in captions(shell) and "E&xplore" not in captions(shell), captions(shell)
    tray.choose("&Copy")
    notes = f"{win_path(tree)}\\notes.zzqv"
    assert wait_for(lambda: tray.driver.clip_files() == [notes], timeout=5), \
        tray.driver.clip_files()
    assert tray.menu_window() is None


def test_delete_asks_as_wines_shell_does_and_removes_the_folder(start_tray):
    tray, tree = verb_on_subfolder(start_tray, "context-delete", "Scratch", "&Delete")
    confirm = tray.driver.find(title="Confirm folder deletion", pid=tray.process.pid)
    assert confirm, "the shell asked nothing"
    assert tray.menu_window() is None, "the menus stayed open under the shell's question"
    yes = next(c for c in tray.driver.controls(confirm) if c["text"] == "&Yes")
    tray.driver.click(yes["hwnd"])
    assert wait_for(lambda: not (tree / "Scratch").exists(), timeout=10), "the folder is still there"
    assert (tree / "alpha").is_dir()


def test_properties_opens_the_shells_window_and_the_program_runs_on(start_tray):
    folder, _ = context_folder("context-properties")
    tray = start_tray(folder)
    tray.open_menu()
    right_click(tray, "1. Tree")
    context_menu(tray)
    tray.choose("&Properties")
    sheet = tray.driver.find(title="Properties for Tree", pid=tray.process.pid)
    assert sheet, "no properties window"
    tray.driver.close(sheet)
    assert tray.driver.gone(sheet)
    assert tray.process.running()
    assert captions(tray.open_menu())[0] == "1. Tree"


@pytest.mark.parametrize("options, entry, log, expected", [
    # Without the option a right click chooses the entry, as ever.
    (("ContextMenu=Off",), "1. Tree", "explorer", "{windir}\\explorer.exe {tree}"),
    (("ContextMenu=",), "1. Tree", "explorer", "{windir}\\explorer.exe {tree}"),
    # With it, on an entry that names no item too.
    (("ContextMenu=on",), "About", "companion", '"{folder}\\Caddel.exe" /About'),
])
def test_a_right_click_does_what_it_did_where_no_context_menu_is(start_tray, options, entry,
                                                                  log, expected):
    folder, tree = context_folder(f"context-off-{options[0][12:] or 'blank'}", options=options)
    tray = start_tray(folder)
    tray.open_menu()
    right_click(tray, entry)
    path = tray.windir / "explorer.exe.log" if log == "explorer" else folder / "Caddel.exe.log"
    line = expected.format(windir=win_path(tray.windir), tree=win_path(tree).upper(),
                           folder=win_path(folder))
    assert logged(path)[-1:] == [line]
    assert tray.menu_window() is None


def test_a_right_click_on_a_favourites_entry_without_submenu_shows_it_and_opens_nothing(
        start_tray):
    folder, _ = context_folder("context-entry", options=("ContextMenu=ON",))
    tray = start_tray(folder)
    top = tray.open_menu()
    assert top[0].kind == "entry"
    right_click(tray, "1. Tree")
    context_menu(tray)
    tray.driver.key(tray.hidden_window(), "ESCAPE")
    assert no_context_menu(tray)
    assert read_log(tray.windir / "explorer.exe.log") == []
    closed_beneath(tray)


def test_the_applications_key_on_the_selected_entry_shows_it(start_tray):
    folder, _ = context_folder("context-keys")
    tray = start_tray(folder)
    tray.icon()
    # A pointer move first: a context menu right after a button's release is its echo.
    send_events(tray, WM_MOUSEMOVE, WM_CONTEXTMENU)
    first = tray.entry("1. Tree")
    assert first.highlighted
    tray.driver.key(tray.hidden_window(), "APPS")
    shell, beneath = context_menu(tray)
    assert "&Copy" in captions(shell)
    # Beside the entry it was asked for.
    assert first.rect[1] <= shell[0].rect[1] <= first.rect[3] + 4, (first.rect, shell[0].rect)
    tray.driver.key(tray.hidden_window(), "ESCAPE")
    assert no_context_menu(tray)
    closed_beneath(tray)
