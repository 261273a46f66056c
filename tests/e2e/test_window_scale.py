"""The windows at 150 % (144 DPI, the prefix's LogPixels): each laid out from its twips for
that scale, nothing cut off, and a screenshot of each. Last in the run: the scale is set and
taken back with a fresh wineserver each time."""

import pytest

import xdotool
from choosers import BrowserChooser, back_in_config, open_chooser
from companion import Companion
from config import DONE, DUMMY, HELP, ConfigWindow, config_folder
from test_about_box import CAPTION as ABOUT_CAPTION, OK as ABOUT_OK
from test_installer import Installer
from wine import program_folder, reg, restart_wineserver, wait_for

DPI = 144
FONTS_KEY = r"HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts"
DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
EXIT_WITH_SHORTCUTS = 114  # "Create &Shortcut then Exit"


def set_scale(dpi: int) -> None:
    for key in (DESKTOP_KEY, FONTS_KEY):
        result = reg("add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
        assert result.returncode == 0, result.stdout
    restart_wineserver()


@pytest.fixture(scope="module", autouse=True)
def at_150_percent(driver):
    set_scale(DPI)
    try:
        yield
    finally:
        set_scale(96)


def px(twips: int) -> int:
    """Twips in pixels at 144 DPI, rounded as the programs round."""
    return (twips * DPI + 720) // 1440


def size(rect) -> tuple[int, int]:
    left, top, right, bottom = rect
    return right - left, bottom - top


def window_size(driver, window) -> tuple[int, int]:
    info = driver.info(window)
    assert info["dpi"] == str(DPI), "the scale is not in force"
    return size(tuple(map(int, info["rect"].split())))


def client_size(driver, window) -> tuple[int, int]:
    info = driver.info(window)
    assert info["dpi"] == str(DPI), "the scale is not in force"
    return tuple(map(int, info["client"].split()))


def assert_inside(driver, window, controls):
    """Every visible control lies within the client area."""
    width, height = client_size(driver, window)
    for control in controls:
        if control["visible"]:
            left, top, right, bottom = control["rect"]
            assert 0 <= left and right <= width and 0 <= top and bottom <= height, control


def keep_shot(driver, window, name: str) -> None:
    """The screenshot for README, beside the 100 % ones (docs/screenshots holds copies)."""
    assert driver.shot(window, name).stat().st_size > 0


def test_configuration_window_with_its_help_panel(driver, open_config):
    config: ConfigWindow = open_config(config_folder("scale-config"))
    assert window_size(driver, config.window) == (px(7530), px(5205))
    controls = config.controls()
    assert size(controls[DONE]["rect"]) == (px(1560), px(360))
    config.click(HELP)
    assert config.height() == px(6390)
    xdotool.move(config.centre(DONE))  # the pointer on Done shows its help topic
    assert wait_for(lambda: config.help()[0].strip() == "Done")
    # The focus-keeping button lies outside the window by design.
    controls = [c for c in driver.controls(config.window) if c["id"] != DUMMY]
    assert_inside(driver, config.window, controls)
    keep_shot(driver, config.window, "config-window-help-150")


def test_icon_chooser_and_browser_chooser(driver, open_config):
    config: ConfigWindow = open_config(config_folder("scale-choosers"))
    icons = open_chooser(config, "icon")
    assert window_size(driver, icons.window)[0] == px(3825)
    assert_inside(driver, icons.window, driver.controls(icons.window))
    keep_shot(driver, icons.window, "icon-chooser-150")
    icons.close()
    assert back_in_config(config)

    browser = BrowserChooser.started(driver, program_folder("scale-browser"))
    try:
        assert window_size(driver, browser.window)[0] == px(4740)
        assert_inside(driver, browser.window, driver.controls(browser.window))
        keep_shot(driver, browser.window, "browser-chooser-150")
        browser.close()
    finally:
        browser.process.kill()


def test_about_box(driver):
    launched = Companion(program_folder("scale-about"), "/About")
    try:
        window = launched.window(driver, ABOUT_CAPTION)
        assert window_size(driver, window)[0] == px(5100)
        controls = driver.controls_by_id(window)
        assert controls[ABOUT_OK]["rect"][3] <= client_size(driver, window)[1]
        keep_shot(driver, window, "about-box-150")
    finally:
        launched.kill()


def test_installer_pages(driver):
    run = Installer(driver, "scale-installer")
    try:
        run.start()
        front = run.front_page()
        assert client_size(driver, front) == (px(5265), px(3360))
        assert_inside(driver, front, driver.controls(front))
        keep_shot(driver, front, "front-page-150")
        chooser = run.chooser()
        assert client_size(driver, chooser.window) == (px(4620), px(4110))
        controls = driver.controls(chooser.window)
        assert_inside(driver, chooser.window, controls)
        exit_button = next(c for c in controls if c["id"] == EXIT_WITH_SHORTCUTS)
        assert exit_button["text"] == "Create &Shortcut then Exit"
        keep_shot(driver, chooser.window, "start-menu-150")
    finally:
        run.close()
