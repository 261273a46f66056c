#!/usr/bin/env bash
# layout.sh DEST: the installed ProgramFolder, as the programs expect it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dest=$1
mkdir -p "$dest"
for built in tray/Vantrel.exe companion/Caddel.exe installer/Welcome.exe shortcut/Stkit432.dll; do
  [ -f "${VANTREL_OUT:-$root/build}/win/$built" ] && cp "${VANTREL_OUT:-$root/build}/win/$built" "$dest/"
done
cp "$root/package/Readme.txt" "$dest/"
