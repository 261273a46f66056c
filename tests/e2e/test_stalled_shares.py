"""The tray program and the configuration window with favourites on a share that stops
answering: a FUSE stand-in whose look-ups under its "hang" folders wait until switched off,
mapped as drive N: and as \\\\SERVER\\SHARE. The windows keep answering (WM_NULL from
another process, timed), clicks give their usual outcome after the checks' deadline, and
nothing piles up or keeps a program running. These scenarios run in a mount namespace of
their own (scripts/stalled.sh), so no other scenario or program ever meets the mount."""

import time
from collections import Counter

import pytest

from config import (CMD_REMOVE, CMD_SET_PATH, SHOW_PATH, SHOW_PATH_CAPTION, SP_DONE, TXT_PATH,
                    config_folder)
from config import DRIVE as DRIVE_LIST
from stalled_share import in_own_mount_namespace
from stalling import DRIVE, UNC, Answering, mapped_share
from test_tray_keys import WM_CONTEXTMENU, WM_MOUSEMOVE, send_events
from test_tray_context_menu import right_click
from test_tray_subfolders import captions, menu_with
from tray import folder_with_stub_companion, read_log, settings_text, stub_program, write_lines
from wine import wait_for, win_path

pytestmark = pytest.mark.skipif(not in_own_mount_namespace(),
                                reason="runs in a mount namespace of its own (scripts/stalled.sh)")

# The tray program's deadline for a folder check, and a margin for a loaded machine.
DEADLINE = 1.5
MARGIN = 3.0
# How long the window may take to answer WM_NULL while it waits for a share: far
# below the deadline, so a window held by a look-up fails. Message boxes made
# meanwhile cost Wine a hundred milliseconds or two; the benchmark reports the
# figure itself.
ANSWER_MS = 750
# While a submenu waits for its listing nothing else happens: every window answers within
# this, as it must at every moment.
SUBMENU_ANSWER_MS = 100


@pytest.fixture(scope="session", autouse=True)
def share(driver):
    """The stand-in, mapped into the prefix before any program of these scenarios starts."""
    with mapped_share() as stand_in:
        yield stand_in


@pytest.fixture
def stalled(share):
    """The share stalls for one scenario; afterwards every waiting look-up ends."""
    share.stall()
    yield share
    share.answer()
    assert wait_for(lambda: share.stalling_now() == 0, timeout=10), "a look-up still waits"


def answering(tray, name) -> Answering:
    return Answering(tray.hidden_window(), name, ANSWER_MS)


def share_folders(name: str, paths: list[str], captions=None, default="1"):
    """A program folder with a stub companion and these favourites."""
    paths = paths + [""] * (8 - len(paths))
    captions = captions or [f"Fav {i + 1}" for i in range(8)]
    folder = folder_with_stub_companion(name)
    write_lines(folder / "Vantrel.ini", *settings_text(captions=captions, paths=paths, default=default))
    return folder


def enabled(menu) -> list[bool]:
    return [item.enabled for item in menu[:8]]


def explorer_log(tray) -> list[str]:
    return read_log(tray.windir / "explorer.exe.log")


def opened(tray, path: str) -> str:
    return f"{win_path(tray.windir)}\\explorer.exe {path}"


def test_eight_stalled_favourites_show_the_icon_at_once_and_pile_up_nothing(start_tray, stalled):
    paths = [f"{DRIVE}\\hang{i}" for i in range(1, 5)] + [f"{UNC}\\hang{i}" for i in range(5, 9)]
    folder = share_folders("stall-eight", paths)
    tray = start_tray(folder)
    tray.icon()
    # Nothing is looked up until the pointer first comes to the icon; then the icon
    # stays while the favourites' look-ups wait.
    time.sleep(0.5)
    assert stalled.stalling_now() == 0, "looked up before anyone used the icon"
    tray.point_at()
    assert wait_for(lambda: stalled.stalling_now() >= 1, timeout=5), "no look-up reached the share"
    assert tray.icons()
    time.sleep(DEADLINE + 0.5)
    with answering(tray, "eight-right-click"):
        menu = tray.open_menu()
    assert enabled(menu) == [False] * 8
    assert [item.caption for item in menu[:8]] == [f"{i}. Fav {i}" for i in range(1, 9)]
    tray.choose("Refresh Menu")
    with answering(tray, "eight-refresh"):
        menu = tray.open_menu()
    assert enabled(menu) == [False] * 8
    tray.choose("Refresh Menu")
    time.sleep(DEADLINE)
    # One look-up a favourite, however often they were checked again.
    waiting = Counter(stalled.stalled_look_ups())
    assert set(waiting) <= {f"/hang{i}" for i in range(1, 9)}, waiting
    assert max(waiting.values()) == 1, waiting
    assert stalled.stalling_now() >= 1

    # Close Program ends the program at once, look-ups waiting or not.
    tray.open_menu()
    tray.choose("Close Program")
    assert tray.wait_end(timeout=10) is not None, "the program kept running"
    assert stalled.stalling_now() >= 1, "the share answered before the end; nothing was shown"
    assert tray.no_icon_left()


def test_a_left_click_on_a_default_that_stops_answering_reports_it_then_opens_it_again(
        start_tray, stalled):
    folder = share_folders("stall-left-click", [f"{DRIVE}\\hang1"], captions=["Share"] * 8)
    stalled.answer()
    tray = start_tray(folder)
    assert tray.open_menu()[0].enabled
    tray.dismiss_menu()

    stalled.stall()
    # The window answers while the click waits for the check's deadline; then it reports.
    with answering(tray, "left-click"):
        tray.click(1)
        began = time.monotonic()
        time.sleep(DEADLINE - 0.5)
    box = tray.message(timeout_ms=int((DEADLINE + MARGIN) * 1000))
    assert box and box["text"] == "The folder does not exist", box
    assert time.monotonic() - began >= DEADLINE - 0.3, "reported before the deadline"
    # The entry is disabled now: the next left click pops up the menu.
    with answering(tray, "left-click-menu"):
        tray.click(1)
        assert tray.read_menus(), "no menu popped up"
    assert not tray.read_menus()[0][0].enabled
    tray.dismiss_menu()
    assert explorer_log(tray) == []

    # The share comes back: the waiting look-up's answer enables the entry, and the next
    # left click opens the folder, its path upper-cased.
    stalled.answer()
    assert wait_for(lambda: stalled.stalling_now() == 0, timeout=5)
    tray.click(1)
    assert wait_for(lambda: explorer_log(tray), timeout=5 + DEADLINE)
    assert explorer_log(tray) == [opened(tray, f"{DRIVE}\\HANG1")]


def test_a_left_click_while_the_defaults_first_check_waits_pops_up_the_menu(start_tray, stalled):
    folder = share_folders("stall-unc-default",
                           [f"{UNC}\\hang1", f"{UNC}\\open"], captions=["Hangs", "Answers"] + ["-"] * 6)
    tray = start_tray(folder)
    tray.icon()
    with answering(tray, "unc-left-click"):
        tray.click(1)
        menus = wait_for(lambda: tray.read_menus(timeout_ms=500), timeout=DEADLINE + MARGIN)
    assert menus, "no menu popped up"
    assert enabled(menus[0])[:2] == [False, True]
    tray.choose("2. Answers")
    assert wait_for(lambda: explorer_log(tray), timeout=5)
    assert explorer_log(tray) == [opened(tray, f"{UNC}\\OPEN")]


def test_a_browser_on_a_share_that_stops_answering_is_kept_while_folders_open(start_tray, stalled):
    folder = share_folders("stall-browser", ["C:\\e2e\\stall-browser\\Local Folder"],
                           captions=["Local"] + ["-"] * 7)
    local = folder.parent / "Local Folder"
    local.mkdir()
    stub_program(stalled.backing / "hang3" / "browse.exe")
    browser_file = f"{DRIVE}\\hang3\\browse.exe\r\n".encode()
    (folder / "Browser.txt").write_bytes(browser_file)
    tray = start_tray(folder)
    # The click waits for the browser's check, the window answering; without an
    # answer the folder opens with the file manager, and the choice stays.
    with answering(tray, "browser-left-click"):
        tray.click(1)
        time.sleep(DEADLINE - 0.5)
        assert explorer_log(tray) == [], "opened before the browser's check had its deadline"
        assert wait_for(lambda: explorer_log(tray), timeout=DEADLINE + MARGIN)
    assert explorer_log(tray) == [opened(tray, win_path(local).upper())]
    assert (folder / "Browser.txt").read_bytes() == browser_file
    assert stalled.stalling_now() >= 1
    menu = [item.caption for item in tray.open_menu()]
    assert "Normal Mode" in menu, "the file manager's mode entries show meanwhile"
    tray.dismiss_menu()
    assert (folder / "Browser.txt").read_bytes() == browser_file


def test_menu_choices_and_a_reload_keep_the_window_answering(start_tray, stalled):
    folder = share_folders("stall-menu", [f"{DRIVE}\\hang1", "C:\\e2e\\stall-menu\\Local Folder"],
                           captions=["Share", "Local"] + ["-"] * 6)
    local = folder.parent / "Local Folder"
    local.mkdir()
    stalled.answer()
    tray = start_tray(folder)
    assert enabled(tray.open_menu())[:2] == [True, True]
    tray.dismiss_menu()

    # A choice of the favourite that stopped answering is reported after the deadline.
    stalled.stall()
    tray.open_menu()
    with answering(tray, "menu-choice"):
        tray.choose("1. Share")
        time.sleep(DEADLINE - 0.5)
    box = tray.message(timeout_ms=int((DEADLINE + MARGIN) * 1000))
    assert box and box["text"] == "The folder does not exist", box

    # A local favourite opens at once while the share's look-up still waits.
    assert stalled.stalling_now() >= 1
    tray.open_menu()
    tray.choose("2. Local")
    assert wait_for(lambda: explorer_log(tray), timeout=5)
    assert explorer_log(tray) == [opened(tray, win_path(local).upper())]

    # Changed settings with eight favourites on the share: reloaded at the next mouse event
    # while the window answers; the menu then shows them, all unavailable.
    paths = [f"{DRIVE}\\hang{i}" for i in range(2, 6)] + [f"{UNC}\\hang{i}" for i in range(5, 9)]
    write_lines(folder / "Vantrel.ini", *settings_text(captions=[f"New {i}" for i in range(1, 9)],
                                                       paths=paths))
    (folder / "Amended").write_bytes(b"")
    with answering(tray, "reload"):
        menu = tray.open_menu()
    assert [item.caption for item in menu[:8]] == [f"{i}. New {i}" for i in range(1, 9)]
    assert enabled(menu) == [False] * 8
    assert not (folder / "Amended").exists()
    tray.dismiss_menu()


def test_the_configuration_window_opens_changes_drive_and_ends_while_a_drive_stalls(
        driver, open_config, stalled):
    folder = config_folder("stall-config", captions=["Share", "Local"] + ["Not Set"] * 6,
                           paths=[f"{DRIVE}\\hang1", "C:\\"] + [""] * 6, default="1")
    config = open_config(folder)
    # It shows while the favourite's look-up still waits: that row unavailable meanwhile.
    assert stalled.stalling_now() >= 1
    assert wait_for(lambda: config.options()[:2] == [(True, False), (False, True)]), config.options()
    assert config.folder_items()[:1] == ["c:\\"]

    # Set Path binds the folder the list stands on while the favourite's look-up still waits
    # (before the drive's listing hangs: Wine lets one listing at a time run in a process).
    config.type_name(2, "Root")
    with Answering(config.window, "config-set-path", ANSWER_MS):
        config.click(CMD_SET_PATH + 2)
        box = config.message(answer=6)
    assert box and box["text"] == "FRIENDLY NAME = Root\\r\\n\\r\\nPATH = C:\\", box
    assert wait_for(lambda: config.options()[2] == (False, True)), config.options()
    assert stalled.stalling_now() >= 1

    # The stalled drive: the window answers while its root is read, then names it in a
    # message; both lists stay on the drive they showed, and still work.
    drive = config.handle(DRIVE_LIST)
    items, selected = driver.items(drive)
    target = next(i for i, item in enumerate(items) if item.startswith(DRIVE.lower()))
    with Answering(config.window, "config-drive", ANSWER_MS):
        config.mouse_click(DRIVE_LIST)
        driver.key(drive, *(["DOWN"] * (target - selected) if target > selected
                            else ["UP"] * (selected - target)), "RETURN")
        time.sleep(DEADLINE - 0.5)
    box = config.message(answer=1, timeout_ms=int((DEADLINE + MARGIN) * 1000))
    assert box and box["title"] == "Folder error", box
    assert box["text"].startswith(f"The drive {DRIVE}\\ does not answer."), box
    assert wait_for(lambda: driver.items(drive)[1] == selected), "the drive list kept the stalled drive"
    assert config.folder_items()[:1] == ["c:\\"]
    assert stalled.stalling_now() >= 1

    # Show Path opens over it at once, the stalled row shown unavailable, and closes.
    with Answering(config.window, "config-show-path", ANSWER_MS):
        config.click(SHOW_PATH)
        show_path = driver.find(title=SHOW_PATH_CAPTION, pid=config.process.pid)
        assert show_path, "the show-path window did not open"
        texts = driver.controls_by_id(show_path)
        assert [texts[TXT_PATH + i]["text"] for i in range(2)] == [f"{DRIVE}\\HANG1", "C:\\"]
        assert [texts[CMD_REMOVE + i]["enabled"] for i in range(2)] == [False, True]
        driver.click(texts[SP_DONE]["hwnd"])
        assert driver.gone(show_path)

    # Done ends the window and its process while the look-ups still wait.
    config.type_name(1, "Changed")
    assert config.done() is not None, "the companion kept running"
    assert (folder / "KillTimer").exists() and (folder / "Amended").exists()
    assert b"\r\n3=C:\\\r\n" in (folder / "Vantrel.ini").read_bytes().split(b"[Path]")[1]


@pytest.mark.parametrize("option", [b"Subfolders=On", b"Files=On", b"Files=On\r\nIcons=On"])
def test_a_subfolder_menu_on_a_share_that_stops_answering_says_so_within_the_deadline(
        start_tray, stalled, option):
    folder = share_folders(f"stall-subfolders-{len(option)}",
                           [f"{DRIVE}\\hang1", f"{UNC}\\open"],
                           captions=["Share", "Open share"] + ["-"] * 6)
    with open(folder / "Vantrel.ini", "ab") as ini:
        ini.write(b"\r\n[Options]\r\n" + option + b"\r\n")
    stalled.answer()
    tray = start_tray(folder)
    assert [item.kind for item in tray.open_menu()[:2]] == ["submenu", "submenu"]

    # The pointer on the favourite starts its listing, which waits on the share: the
    # submenu opens at the deadline, every window answering meanwhile.
    stalled.stall()
    with Answering(tray.hidden_window(), "submenu-window", SUBMENU_ANSWER_MS), \
            Answering(tray.menu_window(), "submenu-menu", SUBMENU_ANSWER_MS):
        started = time.monotonic()
        tray.choose("1. Share")
        menu = menu_with(tray, "(does not answer)", timeout=DEADLINE + MARGIN)
        assert time.monotonic() - started <= DEADLINE + MARGIN
    assert captions(menu) == ["Open", "-", "(does not answer)"]

    # A share's folder that answers lists at once meanwhile, by its UNC path too.
    tray.choose("2. Open share")
    assert captions(menu_with(tray, "(empty)")) == ["Open", "-", "(empty)"]

    # The listing's late answer is what the submenu shows when it next opens.
    stalled.answer()
    assert wait_for(lambda: stalled.stalling_now() == 0, timeout=10)
    tray.choose("1. Share")
    assert wait_for(lambda: captions(menu_with(tray, "Open")) == ["Open", "-", "(empty)"], timeout=5)



def test_a_context_menu_on_a_share_that_stops_answering_says_so_at_once(start_tray, stalled):
    """The favourite's listing passed its deadline: its context menu asks nothing more of the
    share, neither a look-up nor the shell, and says so at once."""
    folder = share_folders("stall-context", [f"{DRIVE}\\hang1"], captions=["Share"] + ["-"] * 7)
    with open(folder / "Vantrel.ini", "ab") as ini:
        ini.write(b"\r\n[Options]\r\nSubfolders=On\r\nContextMenu=On\r\n")
    stalled.answer()
    tray = start_tray(folder)
    assert tray.open_menu()[0].kind == "submenu"
    stalled.stall()
    tray.choose("1. Share")
    menu_with(tray, "(does not answer)", timeout=DEADLINE + MARGIN)
    look_ups = len(stalled.stalled_look_ups())

    def one_entry():
        return next((m for m in tray.read_menus(500) or [] if captions(m) == ["(does not answer)"]),
                    None)
    with Answering(tray.hidden_window(), "context-window", SUBMENU_ANSWER_MS):
        started = time.monotonic()
        right_click(tray, "1. Share")
        menu = wait_for(one_entry, timeout=DEADLINE + MARGIN)
        took = time.monotonic() - started
    assert menu and not menu[0].enabled, [captions(m) for m in tray.read_menus(500) or []]
    assert took < DEADLINE, f"it took {took:.2f} s, as a wait for the share would"
    assert len(stalled.stalled_look_ups()) == look_ups, "the share was asked again"
    tray.driver.key(tray.hidden_window(), "ESCAPE")
    assert wait_for(lambda: one_entry() is None, timeout=5)
    assert tray.process.running()

def keys_menu(start_tray, stalled, name):
    """A program with subfolder menus whose favourite 1 is a share's folder and favourite 2
    a local one ("Local"), its menu popped up from the icon's keys, the share's folder
    selected and stalled: its listing waits."""
    folder = share_folders(name, [f"{DRIVE}\\hang1", ""], captions=["Share", "Local"] + ["-"] * 6)
    local = folder.parent / "Local"
    (local / "Inside").mkdir(parents=True)
    text = (folder / "Vantrel.ini").read_bytes().replace(b"\r\n2=\r\n", f"\r\n2={win_path(local)}\r\n".encode(), 1)
    (folder / "Vantrel.ini").write_bytes(text + b"\r\n[Options]\r\nSubfolders=On\r\n")
    stalled.answer()
    tray = start_tray(folder)
    # The favourites' checks answer once, at the first menu.
    assert [item.kind for item in tray.open_menu()[:2]] == ["submenu", "submenu"]
    tray.dismiss_menu()
    stalled.stall()
    # A pointer move first: a context menu right after a button's release is its echo.
    send_events(tray, WM_MOUSEMOVE, WM_CONTEXTMENU)
    menu = menu_with(tray, "1. Share")
    assert [i.caption for i in menu if i.highlighted] == ["1. Share"]
    return tray, local


def listing_waits(tray, stalled):
    """Opens the selected favourite's submenu with the key, as the keyboard gives it to the
    focus window: its listing waits on the share."""
    tray.driver.key(tray.hidden_window(), "RIGHT")
    assert wait_for(lambda: stalled.stalling_now() > 0, timeout=5), "no listing waits"


def test_keys_typed_while_a_listing_waits_act_on_the_menu_once_it_is_filled(start_tray, stalled):
    tray, local = keys_menu(start_tray, stalled, "stall-keys")
    hidden = tray.hidden_window()
    with Answering(hidden, "keys-window", SUBMENU_ANSWER_MS):
        listing_waits(tray, stalled)
        started = time.monotonic()
        # Back from the share's submenu, down to "Local", into its submenu, "Open".
        tray.driver.key(hidden, "ESCAPE", "DOWN", "RIGHT", "RETURN")
        assert wait_for(lambda: explorer_log(tray), timeout=DEADLINE + MARGIN), \
            "the keys typed while the listing waited did nothing"
        assert time.monotonic() - started <= DEADLINE + MARGIN
    assert explorer_log(tray) == [opened(tray, win_path(local).upper())]
    assert tray.menu_window() is None


def test_escape_typed_while_a_listing_waits_closes_the_menu(start_tray, stalled):
    tray, _ = keys_menu(start_tray, stalled, "stall-escape")
    hidden = tray.hidden_window()
    with Answering(hidden, "escape-window", SUBMENU_ANSWER_MS):
        listing_waits(tray, stalled)
        tray.driver.key(hidden, "ESCAPE", "ESCAPE")
        assert wait_for(lambda: tray.menu_window() is None, timeout=DEADLINE + MARGIN), \
            "Esc typed while the listing waited left the menu open"
    assert explorer_log(tray) == []
    assert tray.process.running()


def test_close_program_while_a_listing_waits_ends_the_program_after_its_menu(start_tray, stalled):
    tray, _ = keys_menu(start_tray, stalled, "stall-close")
    with Answering(tray.hidden_window(), "close-window", SUBMENU_ANSWER_MS):
        listing_waits(tray, stalled)
        tray.driver.broadcast("Vantrel by Kelm: Close Program")
        assert tray.wait_end(timeout=DEADLINE + MARGIN) == 0, "the program did not end"
    assert tray.no_icon_left()
    requests = read_log(tray.folder / "Caddel.exe.log")
    assert requests and "EndIt" in requests[-1], requests
    assert not (tray.folder / "Amended").exists()
