#!/usr/bin/env bash
# release.sh [DEST]: the installable product from the built programs. Lays
# out the program folder "Vantrel by Kelm" in DEST (default
# $VANTREL_OUT/release), packs it into Vantrel-by-Kelm-<version>.zip there and
# writes SHA256SUMS beside it. The same commit and build give the same bytes:
# every time in the folder and the zip is the last commit's (or
# SOURCE_DATE_EPOCH's), the order and permissions are fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_OUT:-$root/build}
dest=${1:-$out/release}
programs=(tray/Vantrel.exe companion/Caddel.exe installer/Welcome.exe installer/Uninstal.exe
  shortcut/Stkit432.dll)

# The version the programs were built with.
version=$(sed -n 's/^#define VANTREL_VERSION "\(.*\)"$/\1/p' "$out/win/generated/Version.h" \
  2>/dev/null)
[ -n "$version" ] || { echo "release: no version in the build (run ./dev build)" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "release: no commit to take the time from; set SOURCE_DATE_EPOCH" >&2; exit 1; }
  [ -z "$(git -C "$root" status --porcelain)" ] ||
    echo "release: the work tree has changes no commit holds; the release cannot be rebuilt" >&2
fi
folder="$dest/Vantrel by Kelm"
zip="$dest/Vantrel-by-Kelm-$version.zip"

rm -rf "$folder" "$zip" "$dest/SHA256SUMS"
mkdir -p "$folder"
for built in "${programs[@]}"; do
  [ -f "$out/win/$built" ] || { echo "release: $built is not built (run ./dev build)" >&2; exit 1; }
  cp "$out/win/$built" "$folder/"
done
cp "$root/package/Readme.txt" "$folder/"

# The shortcut script: what goes into the Start Menu folder, the desktop
# shortcut and the folder name offered; welcome-lst adds the check line.
printf '%s\r\n' \
  'Vantrel.exe<StartMenu>Vantrel by Kelm' \
  'Readme.txt<StartMenu>Vantrel Read Me' \
  'Caddel.exe<StartMenu>About Vantrel by Kelm' \
  'Uninstal.exe<StartMenu>Uninstall Vantrel by Kelm' \
  'Vantrel.exe<Desktop>Vantrel by Kelm' \
  'Vantrel by Kelm<StartMenuFolder' |
  "$out/host/installer/welcome-lst" >"$folder/Welcome.lst"

# The installation log starts with its caption; the installer appends to it.
printf '%s\r\n' 'Vantrel by Kelm<Caption' >"$folder/Instal.log"

chmod 0644 "$folder"/*
touch -d "@$SOURCE_DATE_EPOCH" "$folder"/* "$folder"

# Python's zipfile: present wherever the tests run, unlike zip. Entries in name
# order, each with the commit's time (UTC) and the same permissions.
/usr/bin/python3 - "$folder" "$zip" "$SOURCE_DATE_EPOCH" <<'PY'
import sys, time, zipfile
from pathlib import Path
folder, target, epoch = Path(sys.argv[1]), sys.argv[2], int(sys.argv[3])
when = time.gmtime(max(epoch, 315532800))[:6]  # a zip holds no time before 1980
with zipfile.ZipFile(target, "w") as archive:
    for file in sorted(folder.iterdir(), key=lambda f: f.name):
        entry = zipfile.ZipInfo(f"{folder.name}/{file.name}", date_time=when)
        entry.create_system = 3
        entry.external_attr = 0o100644 << 16
        archive.writestr(entry, file.read_bytes(), compress_type=zipfile.ZIP_DEFLATED,
                         compresslevel=9)
PY

# The checksums, named as the zip and the folder unpacked from it sit beside them.
names=()
for built in "${programs[@]}"; do names+=("Vantrel by Kelm/${built##*/}"); done
(cd "$dest" && sha256sum "${zip##*/}" "${names[@]}") >"$dest/SHA256SUMS"
touch -d "@$SOURCE_DATE_EPOCH" "$zip" "$dest/SHA256SUMS"
echo "release: $folder"
echo "release: $zip"
echo "release: $dest/SHA256SUMS"
