"""The release: a zip of the program folder that installs as a user would install it, the
same bytes from every run of the same commit, with its checksums."""

import hashlib
import os
import re
import shutil
import struct
import subprocess
import time
import zipfile
from pathlib import Path

from conftest import remove_uninstall_entries, shell_folder, uninstall_entries_of
from test_installer import (CAPTION_LINE, CHOOSER, EXIT, FRONT_PAGE, CREATE_LINK, OK, SUB_FOLDER,
                            YES, assert_points_at_file, expected_block, release_folder, stamped)
from wine import DRIVE_C, OUT, ROOT, Launched, unix_path, win_path

PROGRAM_FILES = ["Caddel.exe", "Instal.log", "Readme.txt", "Stkit432.dll", "Uninstal.exe",
                 "Vantrel.exe", "Welcome.exe", "Welcome.lst"]
LINKS = {"Vantrel by Kelm": "Vantrel.exe", "Vantrel Read Me": "Readme.txt",
         "About Vantrel by Kelm": "Caddel.exe", "Uninstall Vantrel by Kelm": "Uninstal.exe"}
PROGRAMS = ["Vantrel.exe", "Caddel.exe", "Welcome.exe", "Uninstal.exe", "Stkit432.dll"]
# Another machine's settings for a second run: clock zone, file mode mask, collation.
ELSEWHERE = {"TZ": "ZZZ-13:45", "LC_ALL": "C"}


def run(args, timeout, **kwargs) -> None:
    done = subprocess.run([str(a) for a in args], capture_output=True, text=True,
                          timeout=timeout, **kwargs)
    assert done.returncode == 0, (args, done.stdout[-3000:], done.stderr[-3000:])


def release_time() -> int:
    """The time the release's files carry: SOURCE_DATE_EPOCH, else the last commit's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    done = subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                          capture_output=True, text=True, timeout=30, check=True)
    return int(done.stdout)


def release_into(dest: Path, env: dict | None = None, umask: int = -1) -> dict[str, bytes]:
    """Runs the release script into a fresh folder: every file it made, by relative name."""
    shutil.rmtree(dest, ignore_errors=True)
    run([ROOT / "scripts" / "release.sh", dest], timeout=120, umask=umask,
        env={**os.environ, **(env or {})})
    return {p.relative_to(dest).as_posix(): p.read_bytes()
            for p in sorted(dest.rglob("*")) if p.is_file()}


def version_names(program: bytes) -> dict[str, str]:
    """The versions a program names in its version resource and its manifest."""
    fixed = program.index(struct.pack("<I", 0xFEEF04BD))  # VS_FIXEDFILEINFO
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<4I", program, fixed + 8)
    def dotted(high, low):
        return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"

    names = {"FILEVERSION": dotted(file_ms, file_ls),
             "PRODUCTVERSION": dotted(product_ms, product_ls)}
    for key in ("FileVersion", "ProductVersion"):
        start = program.index(f"{key}\0".encode("utf-16-le")) + 2 * (len(key) + 1)
        start = (start + 3) & ~3  # a value starts on a 32-bit boundary
        names[key] = program[start:start + 64].decode("utf-16-le", "replace").split("\0")[0]
    manifest = re.search(rb'<assemblyIdentity type="win32" name="Kelm\.Vantrel[.\w]*" '
                         rb'version="([\d.]+)"', program)
    names["manifest"] = manifest[1].decode() if manifest else ""
    return names


def unpack_release(place: Path) -> Path:
    """The release zip unpacked into a fresh place, as a user puts the folder where programs
    live; the program folder."""
    (archive,) = release_folder().parent.glob("Vantrel-by-Kelm-*.zip")
    shutil.rmtree(place / "Vantrel by Kelm", ignore_errors=True)
    place.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(archive) as opened:
        opened.extractall(place)
    return place / "Vantrel by Kelm"


def install(driver, folder: Path, temp: Path, shot: str | None = None,
            start_menu: str | None = None) -> None:
    """Runs Welcome.exe in the folder as a user does: the proposed Start Menu folder, or the
    name given, and the desktop shortcut, then Welcome ends."""
    exe = win_path(folder / "Welcome.exe")
    launched = Launched(exe, f'"{exe}"', env={"Temp": win_path(temp)})
    try:
        front = driver.find(title=FRONT_PAGE, pid=launched.pid)
        assert front, "no front page"
        driver.click(driver.control(front, CREATE_LINK)["hwnd"])
        chooser = driver.find(title=CHOOSER, pid=launched.pid)
        assert chooser, "no chooser"
        if shot:
            driver.shot(chooser, shot)
        if start_menu:
            driver.settext(driver.control(chooser, SUB_FOLDER)["hwnd"], start_menu)
        driver.click(driver.control(chooser, EXIT)["hwnd"])  # the name the release proposes
        name = start_menu or "Vantrel by Kelm"
        assert driver.msgbox(pid=launched.pid, answer=YES)["text"].endswith(f'"{name}" ?')
        box = driver.msgbox(pid=launched.pid, answer=OK, timeout_ms=15000)
        assert box["text"] == "Shortcuts were successfully created."
        assert launched.wait(timeout=15) is not None
    finally:
        launched.kill()


def test_the_zip_holds_the_program_folder(driver):
    folder = release_folder()
    (archive,) = folder.parent.glob("Vantrel-by-Kelm-*.zip")
    with zipfile.ZipFile(archive) as opened:
        names = opened.namelist()
        assert names == [f"Vantrel by Kelm/{name}" for name in PROGRAM_FILES]
        for name in PROGRAM_FILES:
            assert opened.read(f"Vantrel by Kelm/{name}") == (folder / name).read_bytes(), name
    for built in ("companion/Caddel.exe", "tray/Vantrel.exe", "installer/Welcome.exe",
                  "installer/Uninstal.exe", "shortcut/Stkit432.dll"):
        assert (folder / built.split("/")[1]).read_bytes() == (OUT / "win" / built).read_bytes()
    assert (folder / "Readme.txt").read_bytes() == (ROOT / "package" / "Readme.txt").read_bytes()
    assert (folder / "Instal.log").read_bytes() == CAPTION_LINE


def test_the_tray_program_stays_within_420_kb():
    # It is resident all day; files, icons and the context menu had to fit beside the rest.
    size = (release_folder() / "Vantrel.exe").stat().st_size
    assert size <= 420 * 1024, f"Vantrel.exe is {size} bytes"


def test_unpacked_from_the_zip_it_installs(driver):
    place = DRIVE_C / "e2e" / "Program Files"
    folder = unpack_release(place)
    programs = unix_path(shell_folder("Programs"))
    start_menu = programs / "Vantrel by Kelm"
    desktop_link = shell_folder("Desktop") + "\\Vantrel by Kelm.lnk"
    shutil.rmtree(start_menu, ignore_errors=True)
    temp = place / "temp"
    temp.mkdir(exist_ok=True)
    try:
        install(driver, folder, temp, shot="start-menu")
        for link, target in LINKS.items():
            resolved = driver.resolve(win_path(start_menu / f"{link}.lnk"))
            assert resolved["path"].lower() == win_path(folder / target).lower()
            assert_points_at_file(start_menu / f"{link}.lnk", folder / target)
        assert driver.resolve(desktop_link)["path"].lower() == win_path(folder / "Vantrel.exe").lower()
        assert_points_at_file(unix_path(desktop_link), folder / "Vantrel.exe")
        assert (folder / "Instal.log").read_bytes() == stamped(
            CAPTION_LINE + expected_block(LINKS, "Vantrel by Kelm", "Vantrel by Kelm", folder))
        (entry,) = [values for _, values in uninstall_entries_of(win_path(folder))]
        product = version_names((folder / "Vantrel.exe").read_bytes())["ProductVersion"]
        assert entry["DisplayVersion"] == product
    finally:
        shutil.rmtree(start_menu, ignore_errors=True)
        unix_path(desktop_link).unlink(missing_ok=True)
        remove_uninstall_entries(win_path(folder))


def test_two_releases_of_one_build_are_the_same_bytes_with_their_checksums():
    place = OUT / "e2e-reproduce"
    first = release_into(place / "first")
    second = release_into(place / "second", env=ELSEWHERE, umask=0o077)
    (archive,) = [name for name in first if name.endswith(".zip")]
    assert re.fullmatch(r"Vantrel-by-Kelm-\d+\.\d+\.\d+\.zip", archive)
    assert sorted(first) == sorted(second) == sorted(
        [archive, "SHA256SUMS"] + [f"Vantrel by Kelm/{name}" for name in PROGRAM_FILES])
    for name in first:
        assert first[name] == second[name], name

    checked = [archive] + [f"Vantrel by Kelm/{name}" for name in PROGRAMS]
    assert first["SHA256SUMS"] == "".join(
        f"{hashlib.sha256(first[name]).hexdigest()}  {name}\n" for name in checked).encode()
    run(["sha256sum", "--check", "--strict", "SHA256SUMS"], timeout=60, cwd=place / "second")

    when = time.gmtime(release_time())[:6]
    with zipfile.ZipFile(place / "first" / archive) as opened:
        for entry in opened.infolist():
            assert (entry.date_time, entry.external_attr >> 16, entry.create_system) == (
                when[:5] + (when[5] // 2 * 2,), 0o100644, 3), entry.filename
    for name in PROGRAM_FILES:
        laid_out = (place / "second" / "Vantrel by Kelm" / name).stat()
        assert (laid_out.st_mtime, laid_out.st_mode & 0o777) == (release_time(), 0o644), name


def test_every_program_names_the_version_of_the_release():
    folder = release_folder()
    (archive,) = folder.parent.glob("Vantrel-by-Kelm-*.zip")
    version = archive.name.removeprefix("Vantrel-by-Kelm-").removesuffix(".zip")
    for name in ("Vantrel.exe", "Caddel.exe", "Welcome.exe", "Uninstal.exe"):
        assert version_names((folder / name).read_bytes()) == {
            "FILEVERSION": f"{version}.0", "PRODUCTVERSION": f"{version}.0",
            "FileVersion": version, "ProductVersion": version, "manifest": f"{version}.0"}, name
    readme = (folder / "Readme.txt").read_bytes()
    assert readme.startswith(f"Vantrel by Kelm {version}\r\n".encode())
    assert archive.name.encode() in readme
    assert f"About Vantrel by Kelm ver {version}".encode() in (folder / "Caddel.exe").read_bytes()


def test_the_tray_program_rebuilt_from_sources_elsewhere_is_the_same_file():
    """Another machine's build in small: the sources in another folder, a fresh build folder of
    another name, another clock zone and time; the programs hold no folder of either build."""
    place = OUT / "e2e-rebuild"
    shutil.rmtree(place, ignore_errors=True)
    sources, build = place / "sources moved here", place / "another build folder"
    listed = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, timeout=60, check=True)
    for name in filter(None, listed.stdout.decode().split("\0")):
        source = ROOT / name
        if source.is_file() and not source.resolve().is_relative_to(OUT.resolve()):
            (sources / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, sources / name)
    env = {**os.environ, **ELSEWHERE, "SOURCE_DATE_EPOCH": "1000000000"}
    run(["cmake", "-S", sources, "-B", build, "-G", "Unix Makefiles", "-DCMAKE_BUILD_TYPE=Release",
         f"-DCMAKE_TOOLCHAIN_FILE={sources}/cmake/mingw-w64-x86_64.cmake"], timeout=300, env=env)
    run(["cmake", "--build", build, "-j2", "--target", "Vantrel"], timeout=900, env=env)
    rebuilt = (build / "tray" / "Vantrel.exe").read_bytes()
    assert rebuilt == (OUT / "win" / "tray" / "Vantrel.exe").read_bytes()

    programs = [rebuilt] + [(release_folder() / name).read_bytes() for name in PROGRAMS]
    for folder in (ROOT, OUT, sources, build):
        for text in (str(folder).encode(), str(folder).encode("utf-16-le")):
            assert not any(text in program for program in programs), folder
