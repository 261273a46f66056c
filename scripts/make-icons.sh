#!/usr/bin/env bash
# Draws the program icon and the four tray pictures (a folder with a
# quick-access arrow, each tray picture in its own colour) at 32 and 16
# pixels. The .ico files are committed; run this only to change them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

folder() { # size back front edge arrow file
  local s=$1
  convert -size "${s}x${s}" xc:none \
    -fill "$2" -draw "roundrectangle $((s*2/32)),$((s*6/32)) $((s*14/32)),$((s*12/32)) 1,1" \
    -fill "$3" -stroke "$4" -strokewidth 1 \
    -draw "roundrectangle $((s*2/32)),$((s*9/32)) $((s*29/32)),$((s*27/32)) 2,2" \
    -stroke none -fill "$5" \
    -draw "polygon $((s*14/32)),$((s*14/32)) $((s*24/32)),$((s*18/32)) $((s*14/32)),$((s*22/32))" \
    "PNG32:$6"
}

icon() { # back front edge arrow file.ico
  folder 32 "$1" "$2" "$3" "$4" "$tmp/32.png"
  folder 16 "$1" "$2" "$3" "$4" "$tmp/16.png"
  convert "$tmp/32.png" "$tmp/16.png" "$5"
}

icon '#c89a1e' '#f4c542' '#9a7412' '#1f5fbf' "$root/icons/Vantrel.ico"
icon '#c89a1e' '#f4c542' '#9a7412' '#1f5fbf' "$root/icons/Tray101.ico"
icon '#1c4f9c' '#4f8fe8' '#123a75' '#ffffff' "$root/icons/Tray102.ico"
icon '#237a2c' '#4cc25a' '#17561e' '#ffffff' "$root/icons/Tray103.ico"
icon '#9c1c1c' '#e84f4f' '#751212' '#ffffff' "$root/icons/Tray104.ico"
