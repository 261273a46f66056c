"""The About box: Caddel "/About", and any text that matches no switch."""

import time

import pytest

import xdotool
from companion import Companion
from wine import TOOLS, VERSION, program_folder, reg, win_path

CAPTION = f"About Vantrel by Kelm ver {VERSION}"
WS_EX_TOPMOST = 0x8
INFO, ABOUT1, ABOUT2, EMAIL, URL, OK, DUMMY = range(101, 108)
BLUE, RED = "0000FF", "FF0000"
MAIL_LINK = f"mailto:Orrin%20Kelm%3Corrin@kelm.example%3E?subject=Vantrel by Kelm v {VERSION} message...  "
WEB_LINK = "https://kelm.example/vantrel"


@pytest.fixture
def about(driver):
    """An open About box: (launched process, window handle)."""
    launched = Companion(program_folder("about"), "/About")
    window = launched.window(driver, CAPTION)
    yield launched, window
    launched.kill()


@pytest.mark.parametrize(
    "argument_text", ["/About", None, "", "/whatever", "/makeini ", "/configuration x", "Start\\\\server\\share\\vantrel"]
)
def test_opens_for_about_and_any_unmatched_text_and_ok_ends_the_process(driver, argument_text):
    launched = Companion(program_folder("about-switch"), argument_text)
    try:
        window = launched.window(driver, CAPTION)
        driver.click(driver.control(window, OK)["hwnd"])
        assert launched.wait(timeout=10) == 0
    finally:
        launched.kill()


def test_the_close_box_ends_the_process(driver, about):
    launched, window = about
    driver.close(window)
    assert launched.wait(timeout=10) == 0


def test_layout_texts_and_place(driver, about):
    _, window = about
    info = driver.info(window)
    left, top, right, bottom = map(int, info["rect"].split())
    assert right - left == 340  # 5100 twips
    assert abs((left + right) / 2 - 512) <= 1 and abs((top + bottom) / 2 - 384) <= 1, "centred"
    assert int(info["exstyle"], 16) & WS_EX_TOPMOST
    client_w, client_h = map(int, info["client"].split())

    controls = driver.controls_by_id(window)
    assert controls[ABOUT1]["text"].startswith("Vantrel by Kelm is by Orrin")
    assert controls[ABOUT2]["text"] == " Email orrin@kelm.example  or visit kelm.example"
    assert controls[EMAIL]["text"] == "orrin@kelm.example"
    assert controls[URL]["text"] == "kelm.example"
    assert controls[OK]["text"] == "OK"
    assert controls[DUMMY]["text"] == "Dummy"
    ok_rect = controls[OK]["rect"]
    assert ok_rect[3] <= client_h, "the OK button is not cut off"
    assert controls[DUMMY]["rect"][0] >= client_w, "the default button lies outside the window"
    # The links cover their words in the sentence, on its line.
    sentence = controls[ABOUT2]["rect"]
    for link in (controls[EMAIL], controls[URL]):
        assert link["rect"][1] == sentence[1] and sentence[0] < link["rect"][0] < sentence[2]
    assert controls[EMAIL]["rect"][2] < controls[URL]["rect"][0]

    xdotool.move((left + 20, bottom - 10), (0, 0))  # both links at rest
    time.sleep(0.3)
    driver.shot(window, "about-box")


@pytest.mark.parametrize("key", ["RETURN", "ESCAPE"])
def test_enter_and_escape_do_nothing(driver, about, key):
    launched, window = about
    driver.key(driver.focus(window), key)
    time.sleep(0.5)
    assert launched.running()
    assert driver.info(window)["visible"] == "1"


def test_cannot_be_dragged(driver, about):
    _, window = about
    before = driver.info(window)["rect"]
    left, top, right, _ = map(int, before.split())
    xdotool.press((left + 60, top + 8))
    xdotool.move((left + 160, top + 108))
    xdotool.move((left + 200, top + 150))
    xdotool.release()
    time.sleep(0.3)
    assert driver.info(window)["rect"] == before


def link_colours(driver, window):
    colours = {}
    for name, cid in (("email", EMAIL), ("url", URL)):
        counts = driver.pixels(driver.control(window, cid)["hwnd"], BLUE, RED)
        assert (counts[BLUE] > 0) != (counts[RED] > 0), counts
        colours[name] = "red" if counts[RED] else "blue"
    return colours


def test_links_turn_red_under_the_pointer_and_blue_over_the_text(driver, about):
    _, window = about
    steps = [
        (ABOUT1, {"email": "blue", "url": "blue"}),
        (EMAIL, {"email": "red", "url": "blue"}),
        (ABOUT1, {"email": "blue", "url": "blue"}),
        (URL, {"email": "blue", "url": "red"}),
        (OK, {"email": "blue", "url": "red"}),  # the button leaves the link red
        (INFO, {"email": "blue", "url": "red"}),  # so does the picture
        (ABOUT2, {"email": "blue", "url": "blue"}),
        (EMAIL, {"email": "red", "url": "blue"}),
    ]
    for cid, expected in steps:
        control = driver.control(window, cid)["hwnd"]
        x, y = driver.centre(control)
        if cid == ABOUT2:  # its middle lies under the links: take the word "Email"
            x = driver.rect(control)[0] + 12
        xdotool.move((x, y))
        time.sleep(0.3)
        assert link_colours(driver, window) == expected, f"pointer over control {cid}"
    xdotool.move((5, 5))  # straight off the window: still red
    time.sleep(0.3)
    assert link_colours(driver, window)["email"] == "red"


@pytest.fixture
def url_handlers():
    """mailto: and https: opened by a stub that logs what it was given; the prefix's own
    handlers come back afterwards."""
    saved = TOOLS / "url-handlers.reg"
    saved.unlink(missing_ok=True)
    stubs = {}
    for scheme in ("mailto", "https"):
        stub = TOOLS / f"{scheme}-handler.exe"
        stub.write_bytes((TOOLS / "stub.exe").read_bytes())
        log = TOOLS / f"{scheme}-handler.exe.log"
        log.unlink(missing_ok=True)
        exported = TOOLS / f"{scheme}.reg"
        exported.unlink(missing_ok=True)
        reg("export", rf"HKEY_CLASSES_ROOT\{scheme}", win_path(exported))
        key = rf"HKEY_CLASSES_ROOT\{scheme}\shell\open\command"
        reg("add", key, "/ve", "/d", f'"{win_path(stub)}" "%1"', "/f")
        stubs[scheme] = log
    yield stubs
    for scheme in stubs:
        reg("delete", rf"HKEY_CLASSES_ROOT\{scheme}", "/f")
        exported = TOOLS / f"{scheme}.reg"
        if exported.exists():
            reg("import", win_path(exported))


def test_links_open_the_mail_and_web_addresses_and_the_box_stays(driver, about, url_handlers):
    launched, window = about
    for cid, scheme, link in ((EMAIL, "mailto", MAIL_LINK), (URL, "https", WEB_LINK)):
        xdotool.click(driver.centre(driver.control(window, cid)["hwnd"]))
        log = url_handlers[scheme]
        deadline = time.monotonic() + 10
        while not log.exists() and time.monotonic() < deadline:
            time.sleep(0.1)
        assert log.exists(), f"the {scheme} link was not opened"
        assert link.encode() in log.read_bytes()
    assert launched.running()
    assert driver.msgbox(pid=launched.pid, timeout_ms=300) is None


def test_a_link_without_a_handler_stays_silent(driver, about, url_handlers):
    launched, window = about
    reg("delete", r"HKEY_CLASSES_ROOT\mailto", "/f")
    xdotool.click(driver.centre(driver.control(window, EMAIL)["hwnd"]))
    assert driver.find(cls="#32770", pid=launched.pid, timeout_ms=1500) is None
    assert driver.msgbox(timeout_ms=300) is None
    assert launched.running()
