"""Subfolder menus, switched on by hand in the settings file: the folder tree walked from
the tray with the real mouse, in Explorer's order and with its view of hidden folders, and
any folder chosen on the way opened as the menu's favourites are."""

import subprocess

import pytest

from test_tray_open import browser_at, logged
from tray import folder_with_stub_companion, read_log, settings_text, write_lines
from wine import reg, wait_for, win_path

ADVANCED = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"
GREEK = "\u03a9\u03bc\u03ad\u03b3\u03b1"  # outside the code page
PART = "p" * 60  # four of these nested put the deepest folder past 260 characters


def subfolder_tree(name, mode="Normal", options=("Subfolders=On",)):
    """A program folder whose favourites are "Tree", "Many" (600 subfolders), "Empty" and
    "Long" (a folder whose subfolders' paths pass 260 characters)."""
    folder = folder_with_stub_companion(name)
    tree = folder.parent / "Tree"
    for sub in ("Folder 10", "Folder 2\\Inner\\Deepest", "alpha", "Beta", GREEK, ".hidden"):
        tree.joinpath(*sub.split("\\")).mkdir(parents=True)
    (tree / "a file.txt").write_bytes(b"")
    many = folder.parent / "Many"
    for i in range(1, 601):
        (many / f"Sub {i}").mkdir(parents=True)
    empty = folder.parent / "Empty"
    empty.mkdir()
    long = folder.parent.joinpath("Long", PART, PART, PART)
    (long / PART / "Deepest").mkdir(parents=True)
    places = {"tree": tree, "many": many, "empty": empty, "long": long}
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["Tree", "Many", "Empty", "Long"] + ["Not Set"] * 4,
        paths=[win_path(p) for p in places.values()] + [""] * 4, mode=mode),
        "", "[Options]", *options)
    return folder, places


@pytest.fixture
def explorer_view():
    """Sets Explorer's "Hidden" value for one scenario and takes it away after."""
    def set_hidden(value):
        result = reg("add", ADVANCED, "/v", "Hidden", "/t", "REG_DWORD", "/d", str(value), "/f")
        assert result.returncode == 0, result
    yield set_hidden
    reg("delete", ADVANCED, "/v", "Hidden", "/f")


def captions(menu):
    return ["-" if item.kind == "separator" else item.caption for item in menu]


def menu_with(tray, caption, timeout=5):
    """The open menu holding an entry of that caption, once it is on screen."""
    def find():
        for menu in tray.read_menus() or []:
            if any(i.caption == caption and i.rect[2] > i.rect[0] for i in menu):
                return menu
        return None
    menu = wait_for(find, timeout=timeout)
    assert menu is not None, f"no open menu holds {caption!r}"
    return menu


def explorer_log(tray):
    return tray.windir / "explorer.exe.log"


@pytest.mark.parametrize("hidden", [1, 2])
def test_the_tree_is_walked_in_explorers_order_and_view(start_tray, explorer_view, hidden):
    explorer_view(hidden)
    folder, places = subfolder_tree(f"subfolders-tree-{hidden}")
    tray = start_tray(folder)
    top = tray.open_menu()
    assert [i.kind for i in top[:4]] == ["submenu"] * 4
    assert top[0].checked and top[4].kind == "entry" and not top[4].enabled
    assert [i.kind for i in top[9].children] == ["submenu"] * 7  # the drives
    assert [i.kind for i in top[11].children] == ["entry"] * 5  # the system folders

    tray.choose("1. Tree")
    tree = menu_with(tray, "Folder 10")
    shown_hidden = [".hidden"] if hidden == 1 else []
    assert captions(tree) == ["Open", "-"] + shown_hidden + [
        "alpha", "Beta", "Folder 2", "Folder 10", GREEK]
    assert tree[0].default and not any(i.default for i in tree[1:])
    assert all(i.kind == "submenu" for i in tree[2:])

    # Two levels down, each submenu filled as it opens.
    tray.choose("Folder 2", "Inner")
    inner = menu_with(tray, "Deepest")
    assert captions(inner) == ["Open", "-", "Deepest"]
    if hidden == 1:
        # The menu cascaded, for the README.
        screen = tray.driver.shot("0", "tray-subfolders")
        right, bottom = max(i.rect[2] for i in inner) + 12, top[-1].rect[3] + 12
        subprocess.run(["/usr/bin/convert", str(screen), "-crop", f"{right}x{bottom}+0+0",
                        "+repage", str(screen)], check=True, timeout=30)
    tray.choose("Deepest")
    deepest = menu_with(tray, "(empty)")
    assert captions(deepest) == ["Open", "-", "(empty)"] and not deepest[2].enabled
    tray.dismiss_menu()


def test_each_menu_lists_what_is_there_as_explorer_shows_it_then(start_tray, explorer_view):
    """A folder made and Explorer's view changed while the program runs show in the next
    menu: a listing belongs to one menu. Esc closes one level of a cascade, so each is
    closed, as a user closes the whole menu."""
    explorer_view(2)
    folder, places = subfolder_tree("subfolders-afresh")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Tree")
    assert captions(menu_with(tray, "alpha")) == [
        "Open", "-", "alpha", "Beta", "Folder 2", "Folder 10", GREEK]
    tray.dismiss_menu()
    tray.dismiss_menu()
    assert tray.menu_window() is None

    (places["tree"] / "Folder 3").mkdir()
    explorer_view(1)
    tray.open_menu()
    tray.choose("1. Tree")
    assert captions(menu_with(tray, "alpha")) == [
        "Open", "-", ".hidden", "alpha", "Beta", "Folder 2", "Folder 3", "Folder 10", GREEK]


def test_an_empty_folder_and_a_long_path_show_their_state_and_contents(start_tray):
    folder, places = subfolder_tree("subfolders-states")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("3. Empty")
    empty = menu_with(tray, "(empty)")
    assert captions(empty) == ["Open", "-", "(empty)"]
    tray.dismiss_menu()

    tray.open_menu()
    tray.choose("4. Long", PART)
    deep = menu_with(tray, "Deepest")
    assert captions(deep) == ["Open", "-", "Deepest"]
    tray.choose("Deepest", "Open")
    path = win_path(places["long"]) + f"\\{PART}\\Deepest"
    assert len(path) > 260
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {path}"]


def test_five_hundred_of_six_hundred_are_listed_and_more_opens_the_folder(start_tray):
    folder, places = subfolder_tree("subfolders-many")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("2. Many")
    many = menu_with(tray, "Sub 1")
    assert captions(many) == ["Open", "-"] + [f"Sub {i}" for i in range(1, 501)] + ["More ..."]
    # The last entry lies below the screen: reached with the keyboard, as a user would.
    menu = tray.menu_window()
    tray.driver.key(menu, "END")
    tray.driver.key(menu, "RETURN")
    assert logged(explorer_log(tray)) == [
        f"{win_path(tray.windir)}\\explorer.exe {win_path(places['many']).upper()}"]


@pytest.mark.parametrize("mode, browser, quotes, expected", [
    ("Normal", None, False, "{windir}\\explorer.exe {path}"),
    ("Explore", None, False, "{windir}\\explorer.exe /e, {path}"),
    ("Normal", "Web Browser\\web.exe", True, '"{browser}" "{path}'),
])
def test_a_nested_subfolder_opens_by_mode_and_browser(start_tray, mode, browser, quotes, expected):
    folder, places = subfolder_tree(f"subfolders-open-{mode}-{bool(browser)}", mode=mode)
    log = None
    browser_path = ""
    if browser:
        path, log = browser_at(folder, browser)
        browser_path = win_path(path)
        write_lines(folder / "Browser.txt", browser_path)
    if quotes:
        (folder / "Quotes").write_bytes(b"")
    tray = start_tray(folder)
    log = log or explorer_log(tray)
    tray.open_menu()
    tray.choose("1. Tree", "Folder 2", "Inner", "Open")
    inner = win_path(places["tree"]) + "\\Folder 2\\Inner"
    first = expected.format(windir=win_path(tray.windir), path=inner, browser=browser_path)
    assert logged(log) == [first]

    # A name outside the code page, chosen where it has no listing yet.
    tray.open_menu()
    tray.choose("1. Tree", GREEK, "Open")
    greek = expected.format(windir=win_path(tray.windir), path=win_path(places["tree"]) + "\\" + GREEK,
                            browser=browser_path)
    assert logged(log, 2) == [first, greek]

    # "Open" on the favourite is the favourite's own entry: its path upper-cased.
    tray.open_menu()
    tray.choose("1. Tree", "Open")
    favourite = expected.format(windir=win_path(tray.windir), path=win_path(places["tree"]).upper(),
                                browser=browser_path)
    assert logged(log, 3) == [first, greek, favourite]


def test_a_subfolder_gone_since_the_listing_is_reported(start_tray):
    folder, places = subfolder_tree("subfolders-gone")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Tree", "alpha")
    menu_with(tray, "(empty)")
    (places["tree"] / "alpha").rmdir()
    tray.choose("Open")
    box = tray.message()
    assert box and (box["title"], box["text"]) == ("Folder error", "The folder does not exist"), box
    assert read_log(explorer_log(tray)) == []


@pytest.mark.parametrize("value", ["off", "1", ""])
def test_any_other_value_leaves_the_menu_as_it_was(start_tray, value):
    folder, _ = subfolder_tree(f"subfolders-off-{value or 'blank'}", options=(f"Subfolders={value}",))
    top = start_tray(folder).open_menu()
    assert [i.kind for i in top[:4]] == ["entry"] * 4
    assert [i.kind for i in top[9].children] == ["entry"] * 7


def test_the_option_is_read_again_at_the_reload_after_amended(start_tray):
    folder, _ = subfolder_tree("subfolders-reload", options=())
    tray = start_tray(folder)
    assert tray.open_menu()[0].kind == "entry"
    tray.dismiss_menu()
    with open(folder / "Vantrel.ini", "ab") as ini:
        ini.write(b"Subfolders=ON\r\n")
    (folder / "Amended").write_bytes(b"")
    assert tray.open_menu()[0].kind == "submenu"


def test_a_mode_entry_keeps_the_options(start_tray):
    folder, _ = subfolder_tree("subfolders-mode")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("Explore Mode")
    assert wait_for(lambda: b"ExplorerMode=Explore\r\n" in (folder / "Vantrel.ini").read_bytes())
    assert (folder / "Vantrel.ini").read_bytes().endswith(b"\r\n[Options]\r\nSubfolders=On\r\n")


# Names Windows' path rules change, made from the Linux side as another system makes them:
# each listed, its subfolders listed where Windows can look them up, and "Open" says why
# Explorer cannot be given it (before: "The folder does not exist").
@pytest.mark.parametrize("name, listing, why", [
    ("blank ", ["in"], "Windows drops a blank or a dot at the end of a name in a path."),
    ("dot.", ["in"], "Windows drops a blank or a dot at the end of a name in a path."),
    # Wine takes no tab in a path, also in the extended form (error 123 measured).
    ("tab\there", ["(cannot be read)"], "Windows takes no tab or other control character in a path."),
])
def test_a_folder_named_by_another_system_is_listed_and_says_why_it_cannot_open(start_tray, name,
                                                                                listing, why):
    folder = folder_with_stub_companion(f"subfolders-odd-{len(name)}-{name[-1] == '.'}")
    odd = folder.parent / "Odd"
    for sub in ("blank ", "dot.", "tab\there", "plain"):
        (odd / sub / "in").mkdir(parents=True)
    write_lines(folder / "Vantrel.ini", *settings_text(
        captions=["Odd"] + ["Not Set"] * 7, paths=[win_path(odd)] + [""] * 7),
        "", "[Options]", "Subfolders=On")
    tray = start_tray(folder)
    tray.open_menu()
    tray.choose("1. Odd")
    listed = menu_with(tray, "plain")
    assert captions(listed) == ["Open", "-", "blank ", "dot.", "plain", "tab\there"]
    tray.choose(name)
    assert captions(menu_with(tray, listing[0]))[2:] == listing
    tray.choose("Open")
    box = tray.message()
    assert box and box["title"] == "Folder error", box
    shown = name.replace("\t", "\\t")  # as the driver prints a tab
    assert box["text"] == f'{win_path(tray.windir)}\\explorer.exe cannot open the folder "{shown}": {why}'
    assert read_log(explorer_log(tray)) == []
    # A plain name beside them opens as ever.
    tray.open_menu()
    tray.choose("1. Odd", "plain", "Open")
    assert logged(explorer_log(tray)) == [f"{win_path(tray.windir)}\\explorer.exe {win_path(odd)}\\plain"]
