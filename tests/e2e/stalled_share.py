"""A stand-in for a network share that stops answering: a small FUSE file system over a
folder, whose look-ups of the folders "hang1" to "hang8" at its root and of everything in
them wait while stalling is on and answer at once when it is switched off, while the root
and everything else ("open") always answer.

Run by /usr/bin/python3 (Debian's python3-fusepy) as a program of its own:
    stalled_share.py BACKING MOUNTPOINT CONTROL LOG
stalls while the file CONTROL exists (at most STALL_LIMIT seconds a look-up), and appends
"begin PATH" and "end PATH" to LOG around each look-up that stalled. The scenarios use the
StalledShare class below, which mounts it, maps it into the Wine prefix and unmounts it in
every outcome."""

import errno
import os
import shutil
import subprocess
import sys
import threading
import time
from pathlib import Path

STALLED = "hang"
# A stalled look-up ends by itself after this long even if nobody switches the stall off.
STALL_LIMIT = 60


def run_file_system(backing: str, mountpoint: str, control: str, log: str) -> None:
    import fusepy

    lock = threading.Lock()

    def note(word, path):
        with lock, open(log, "a") as out:
            out.write(f"{word} {path}\n")

    class Share(fusepy.Operations):
        def _real(self, path):
            if path.lstrip("/").startswith(STALLED):
                if os.path.exists(control):
                    note("begin", path)
                    end = time.monotonic() + STALL_LIMIT
                    while os.path.exists(control) and time.monotonic() < end:
                        time.sleep(0.05)
                    note("end", path)
            return os.path.join(backing, path.lstrip("/"))

        def getattr(self, path, fh=None):
            try:
                st = os.lstat(self._real(path))
            except OSError as error:
                raise fusepy.FuseOSError(error.errno)
            return {key: getattr(st, key) for key in ("st_mode", "st_nlink", "st_size", "st_uid",
                                                      "st_gid", "st_atime", "st_mtime", "st_ctime")}

        def access(self, path, mode):
            if not os.access(self._real(path), mode):
                raise fusepy.FuseOSError(errno.EACCES)

        def readdir(self, path, fh):
            return [".", ".."] + os.listdir(self._real(path))

        def opendir(self, path):
            self._real(path)
            return 0

        def statfs(self, path):
            st = os.statvfs(backing)
            return {key: getattr(st, key) for key in ("f_bavail", "f_bfree", "f_blocks", "f_bsize",
                                                      "f_favail", "f_ffree", "f_files", "f_flag",
                                                      "f_frsize", "f_namemax")}

        def open(self, path, flags):
            return os.open(self._real(path), flags)

        def read(self, path, size, offset, fh):
            os.lseek(fh, offset, 0)
            return os.read(fh, size)

        def release(self, path, fh):
            os.close(fh)

    # No caching of names or attributes: every look-up reaches this program.
    fusepy.FUSE(Share(), mountpoint, foreground=True, nothreads=False, ro=True,
                entry_timeout=0, attr_timeout=0, negative_timeout=0)


def mounted(mountpoint: Path) -> bool:
    target = str(mountpoint.resolve())
    with open("/proc/self/mounts") as mounts:
        return any(line.split()[1] == target for line in mounts)


# The mount namespace that the stalling scenarios left, named by whoever started them there.
OUTER_NAMESPACE = "VANTREL_OUTER_MOUNT_NAMESPACE"


def in_own_mount_namespace() -> bool:
    """True in a mount namespace other than the one the scenarios were started from."""
    outer = os.environ.get(OUTER_NAMESPACE)
    return bool(outer) and os.readlink("/proc/self/ns/mnt") != outer


class StalledShare:
    """The stand-in mounted at a folder, with a backing folder holding "hang1" to "hang8"
    (which stall) and "open" (which always answers). Mount it only in a mount namespace of
    its own."""

    def __init__(self, base: Path):
        self.base = base
        self.backing = base / "backing"
        self.mountpoint = base / "mount"
        self.control = base / "stalling"
        self.log = base / "look-ups.log"
        self.process = None

    def mount(self) -> None:
        assert in_own_mount_namespace(), "a stalling mount belongs in a mount namespace of its own"
        self.unmount()
        if self.base.exists():
            shutil.rmtree(self.base)
        for folder in ["open"] + [f"{STALLED}{i}" for i in range(1, 9)]:
            (self.backing / folder).mkdir(parents=True)
        self.mountpoint.mkdir(parents=True)
        self.log.write_text("")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", __file__, str(self.backing), str(self.mountpoint),
             str(self.control), str(self.log)],
            stdout=subprocess.DEVNULL, stderr=open(self.base / "fuse.err", "w"))
        end = time.monotonic() + 10
        while not mounted(self.mountpoint):
            assert self.process.poll() is None, (self.base / "fuse.err").read_text()
            assert time.monotonic() < end, "the stalled share did not mount"
            time.sleep(0.05)

    def stall(self) -> None:
        self.control.write_text("")

    def answer(self) -> None:
        """Stalling off: look-ups that wait end now, and no more wait."""
        self.control.unlink(missing_ok=True)

    def stalled_look_ups(self) -> list[str]:
        """The paths of look-ups that began stalling, in order."""
        return [line.split(" ", 1)[1] for line in self.log.read_text().splitlines()
                if line.startswith("begin ")]

    def stalling_now(self) -> int:
        """How many look-ups wait at this moment."""
        lines = self.log.read_text().splitlines()
        return sum(1 for l in lines if l.startswith("begin ")) - sum(1 for l in lines if l.startswith("end "))

    def unmount(self) -> None:
        """In every outcome: stalling off, unmounted (lazily if busy), the program ended."""
        self.answer()
        if mounted(self.mountpoint):
            result = subprocess.run(["fusermount", "-u", str(self.mountpoint)], capture_output=True,
                                    timeout=20)
            if result.returncode != 0:
                subprocess.run(["fusermount", "-uz", str(self.mountpoint)], capture_output=True,
                               timeout=20)
        if self.process is not None:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=10)
            self.process = None


if __name__ == "__main__":
    run_file_system(*sys.argv[1:5])
