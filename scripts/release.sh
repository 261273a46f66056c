#!/usr/bin/env bash
# release.sh [DEST]: the installable product from the built programs. Lays
# out the program folder "Vantrel by Kelm" in DEST (default
# $VANTREL_OUT/release) and packs it into Vantrel-by-Kelm-<version>.zip there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_OUT:-$root/build}
dest=${1:-$out/release}
version=3.2.1
folder="$dest/Vantrel by Kelm"
zip="$dest/Vantrel-by-Kelm-$version.zip"

rm -rf "$folder" "$zip"
mkdir -p "$folder"
for built in tray/Vantrel.exe companion/Caddel.exe installer/Welcome.exe installer/Uninstal.exe \
  shortcut/Stkit432.dll; do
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

# Python's zipfile: present wherever the tests run, unlike zip.
/usr/bin/python3 - "$folder" "$zip" <<'PY'
import sys, zipfile
from pathlib import Path
folder, target = Path(sys.argv[1]), sys.argv[2]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as archive:
    for file in sorted(folder.iterdir()):
        archive.write(file, f"{folder.name}/{file.name}")
PY
echo "release: $folder"
echo "release: $zip"
