"""Caddel's silent requests: the default settings file and the Startup shortcut."""

import shutil

import pytest

from companion import Companion
from test_installer import assert_points_at_file
from wine import BUILD, program_folder, win_path

DEFAULT_SETTINGS = (
    b"[Caption]\r\n1=C:\\ Drive\r\n2=Not Set\r\n3=Not Set\r\n4=Not Set\r\n5=Not Set\r\n"
    b"6=Not Set\r\n7=Not Set\r\n8=Not Set\r\n\r\n"
    b"[Path]\r\n1=C:\\\r\n2=\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n\r\n"
    b"[Mode]\r\nExplorerMode=Normal\r\n\r\n"
    b"[LeftClick]\r\nDefault=1\r\n"
)


def run_caddel(folder, argument_text):
    """Caddel run to its end: its exit code."""
    launched = Companion(folder, argument_text)
    code = launched.wait(timeout=20)
    if code is None:
        launched.kill()
        pytest.fail(f"Caddel {argument_text!r} did not end by itself")
    return code


@pytest.mark.parametrize("switch", ["/MakeIni", "/makeini", "/MAKEINI"])
def test_makeini_replaces_the_settings_with_the_default_bytes(driver, switch):
    folder = program_folder("makeini")
    (folder / "Vantrel.ini").write_bytes(b"[Caption]\r\n1=Old name with a long tail " + b"x" * 300 + b"\r\n")
    assert run_caddel(folder, switch) == 0
    assert (folder / "Vantrel.ini").read_bytes() == DEFAULT_SETTINGS


def test_makeini_creates_a_missing_settings_file(driver):
    folder = program_folder("makeini-new")
    assert run_caddel(folder, "/MakeIni") == 0
    assert (folder / "Vantrel.ini").read_bytes() == DEFAULT_SETTINGS


def test_makeini_that_cannot_write_reports_the_error_and_ends(driver):
    folder = program_folder("makeini-locked")
    settings = folder / "Vantrel.ini"
    settings.mkdir()  # a folder in its place: the write is refused whoever runs the test
    (settings / "kept").write_bytes(b"kept")
    launched = Companion(folder, "/MakeIni")
    try:
        box = driver.msgbox(pid=launched.pid, answer=1)
        assert box, "the failed write was not reported"
        assert box["title"] == "Caddel" and box["icon"] == "hand"
        assert box["text"].startswith("Run-time error 5")
        assert launched.wait(timeout=10) == 5
        assert (settings / "kept").read_bytes() == b"kept"
    finally:
        launched.kill()


def tray_target(folder):
    """The tray program's path as it sends it: lower case, without ".exe"."""
    return win_path(folder / "Vantrel").lower()


def link_name(target):
    return target.replace(":", "").replace("\\", "-")


def test_start_makes_the_named_link_and_endit_deletes_exactly_it(driver, startup_folder):
    _, startup = startup_folder
    folder = program_folder("startup")
    shutil.copy2(BUILD / "tray" / "Vantrel.exe", folder)
    target = tray_target(folder)
    link = startup / (link_name(target) + ".lnk")
    assert " " in link.name and link.name.startswith("c-e2e-startup-")
    neighbour = startup / "c-e2e-other-vantrel.lnk"
    neighbour.write_bytes(b"not ours")
    link.unlink(missing_ok=True)

    assert run_caddel(folder, "Start" + target) == 0
    assert link.exists()
    # The request names the program without ".exe", as the shell would run it;
    # the link points at the program itself.
    resolved = driver.resolve(win_path(link))
    assert resolved["path"].lower() == target + ".exe"
    assert resolved["arguments"] == ""
    assert_points_at_file(link, folder / "Vantrel.exe")

    assert run_caddel(folder, "Start" + target) == 0  # asked again at every start
    assert link.exists()

    assert run_caddel(folder, "EndIt" + target) == 0
    assert not link.exists()
    assert neighbour.read_bytes() == b"not ours"

    assert run_caddel(folder, "EndIt" + target) == 0  # nothing left to delete: silent
    neighbour.unlink()


def test_two_installations_keep_two_links(driver, startup_folder):
    _, startup = startup_folder
    folders = [program_folder("copy-one"), program_folder("copy-two")]
    links = [startup / (link_name(tray_target(f)) + ".lnk") for f in folders]
    for folder in folders:
        assert run_caddel(folder, "Start" + tray_target(folder)) == 0
    assert all(link.exists() for link in links)
    assert run_caddel(folders[0], "EndIt" + tray_target(folders[0])) == 0
    assert not links[0].exists() and links[1].exists()
    links[1].unlink()


def test_start_without_the_shortcut_component_ends_silently(driver, startup_folder):
    _, startup = startup_folder
    folder = program_folder("no-component")
    (folder / "Stkit432.dll").unlink()
    target = tray_target(folder)
    launched = Companion(folder, f"Start{target}")
    assert driver.msgbox(pid=launched.pid, timeout_ms=1500) is None
    assert launched.wait(timeout=10) == 0
    assert not (startup / (link_name(target) + ".lnk")).exists()


@pytest.mark.parametrize("verb", ["start", "START", "endit", "ENDIT"])
def test_a_verb_in_another_case_does_nothing(driver, startup_folder, verb):
    _, startup = startup_folder
    folder = program_folder("verbcase")
    target = tray_target(folder)
    link = startup / (link_name(target) + ".lnk")
    link.write_bytes(b"existing")
    before = sorted(p.name for p in startup.iterdir())
    assert run_caddel(folder, verb + target) == 0
    assert sorted(p.name for p in startup.iterdir()) == before
    assert link.read_bytes() == b"existing"
    link.unlink()


def test_a_link_name_that_would_leave_the_startup_folder_does_nothing(driver, startup_folder):
    _, startup = startup_folder
    folder = program_folder("escape")
    before = sorted(p.name for p in startup.iterdir())
    programs = startup.parent
    for argument in ("Startc:/../../Escaped", "Startc:\\..\\Dots"):
        assert run_caddel(folder, argument) == 0
    assert sorted(p.name for p in startup.iterdir()) == before
    assert not list(programs.parent.glob("Escaped*")) and not list(programs.glob("Escaped*"))
