"""The tray icon chooser, opened by Change Icon in the configuration window: the marker it
loads, what each pick stores, and what Done saves afterwards."""

import re

import pytest

from choosers import LBL_IDENTIFY, back_in_config, open_chooser
from config import config_folder
from tray import write_lines

# Only the first row set: Done that saves writes the other fourteen keys too.
FEW_SETTINGS = ["[Caption]", "1=C:\\ Drive", "", "[Path]", "1=C:\\", "", "[LeftClick]", "Default=1"]


def keys(text: str) -> dict[str, dict[str, str]]:
    sections, current = {}, None
    for line in text.split("\r\n"):
        if m := re.fullmatch(r"\[(.*)\]", line):
            current = sections.setdefault(m[1], {})
        elif "=" in line and current is not None:
            key, value = line.split("=", 1)
            current[key] = value
    return sections


def config_with_icon(open_config, name, stored_icon):
    folder = config_folder(name)
    icon = [] if stored_icon is None else ["", "[TrayIcon]", f"Default={stored_icon}"]
    write_lines(folder / "Vantrel.ini", *FEW_SETTINGS, *icon)
    return open_config(folder)


@pytest.mark.parametrize("stored, loaded, presses, marked, new_icon, setting", [
    (None, 0, [(0, 1)], 0, None, None),  # the icon in force: nothing written, nothing changed
    (None, 0, [(0, 1), (2, 1)], 2, "2", "2"),
    ("5", 0, [(0, 1)], 0, "0", "0"),  # no such icon: 0 is marked, and picking it is a change
    ("0", 0, [(3, 3)], 3, "3", "3"),  # the right mouse button picks too
    ("2.5", 2, [(3, 1), (1, 1)], 1, "1", "1"),  # rounded half to even; the last pick stays
])
def test_a_pick_is_stored_at_once_and_done_saves_the_rows(driver, open_config, stored, loaded,
                                                          presses, marked, new_icon, setting):
    window = config_with_icon(open_config, f"icon-{stored}-{len(presses)}", stored)
    chooser = open_chooser(window, "icon")
    assert chooser.text(LBL_IDENTIFY).startswith("Click to choose a different tray icon")
    assert chooser.marked() == loaded
    if stored is None:
        chooser.shot("icon-chooser")
    for image, button in presses:
        chooser.press(image, button)
    assert chooser.marked() == marked
    new_icon_file = window.folder / "NewIcon"
    assert (new_icon_file.read_bytes() if new_icon_file.exists() else None) == (
        None if new_icon is None else new_icon.encode() + b"\r\n")
    stored_now = keys((window.folder / "Vantrel.ini").read_bytes().decode()).get("TrayIcon", {})
    assert stored_now.get("Default") == (setting if setting is not None else stored)

    chooser.close()
    assert back_in_config(window), "the configuration window did not come back"
    assert window.done() == 0
    saved = keys((window.folder / "Vantrel.ini").read_bytes().decode())
    changed = new_icon is not None
    assert (window.folder / "Amended").exists() == changed
    if changed:
        assert sorted(saved["Caption"]) == sorted(saved["Path"]) == [str(i) for i in range(1, 9)]
        assert saved["Caption"]["1"] == "C:\\ Drive" and saved["Path"]["1"] == "C:\\"
    else:
        assert list(saved["Caption"]) == ["1"]


def test_the_close_box_also_returns_to_the_configuration_window(driver, open_config):
    window = config_with_icon(open_config, "icon-close-box", None)
    chooser = open_chooser(window, "icon")
    assert driver.info(window.window)["enabled"] == "0"  # modal: the owner waits
    driver.close(chooser.window)
    assert chooser.gone()
    assert back_in_config(window)
    assert window.done() == 0
