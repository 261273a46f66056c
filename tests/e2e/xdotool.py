"""The real mouse and keyboard, driven through the X server with xdotool as a user drives
them. Points are (x, y) on the screen."""

import subprocess


def _run(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def move(*points):
    """Moves the pointer to each point in turn."""
    _run(*[word for x, y in points for word in ("mousemove", x, y)])


def click(point, button=1, double=False):
    """Moves the pointer to the point and clicks (twice, 80 ms apart, for a double click)."""
    repeat = ["--repeat", 2, "--delay", 80] if double else []
    _run("mousemove", *point, "click", *repeat, button)


def press(point, button=1):
    """Moves the pointer to the point and holds the button down."""
    _run("mousemove", *point, "mousedown", button)


def release(button=1):
    """Lets the button go where the pointer stands."""
    _run("mouseup", button)


def key(combination: str):
    """Presses keys on the keyboard ("alt+o"), whatever modifiers are held."""
    _run("key", "--clearmodifiers", combination)


def type_text(text: str):
    """Types the text with the keyboard into the window that has the focus; characters the
    keyboard lacks are mapped to a spare key for the moment, as xdotool does. Wine takes
    the key of the first such mapping as no key at all: the first character the keyboard
    lacks is lost, later ones come."""
    _run("type", "--clearmodifiers", "--delay", 150, text)
