#!/usr/bin/env bash
# Draws the program icon (a folder with a quick-access arrow) at 32 and 16
# pixels. The .ico files are committed; run this only to change them.
set -euo pipefail
out=${1:-companion/res}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

folder() { # size file
  local s=$1
  convert -size "${s}x${s}" xc:none \
    -fill '#c89a1e' -draw "roundrectangle $((s*2/32)),$((s*6/32)) $((s*14/32)),$((s*12/32)) 1,1" \
    -fill '#f4c542' -stroke '#9a7412' -strokewidth 1 \
    -draw "roundrectangle $((s*2/32)),$((s*9/32)) $((s*29/32)),$((s*27/32)) 2,2" \
    -stroke none -fill '#1f5fbf' \
    -draw "polygon $((s*14/32)),$((s*14/32)) $((s*24/32)),$((s*18/32)) $((s*14/32)),$((s*22/32))" \
    "PNG32:$2"
}
folder 32 "$tmp/32.png"
folder 16 "$tmp/16.png"
convert "$tmp/32.png" "$tmp/16.png" "$out/Vantrel.ico"
