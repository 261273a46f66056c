#!/usr/bin/env bash
# Lays out the program folder in the project's own Wine prefix and starts the
# program on the user's display, or on Xvfb (then with a screenshot).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/harness.sh"

harness_start user || exit 1
folder="$WINEPREFIX/drive_c/Program Files/Vantrel by Kelm"
"$root/scripts/layout.sh" "$folder"
echo "program folder: $folder"

if [ -f "$folder/Vantrel.exe" ]; then
  program=(Vantrel.exe)
else
  program=(Caddel.exe /About)
fi

cd "$folder"
if [ -n "${harness_xvfb_pid:-}" ]; then
  echo "no display: running ${program[*]} on Xvfb $DISPLAY"
  xdotool mousemove 0 0
  wine "${program[@]}" &
  sleep 4
  mkdir -p "$VANTREL_RUN/shots"
  import -window root "$VANTREL_RUN/shots/run.png"
  echo "screenshot: $VANTREL_RUN/shots/run.png"
else
  echo "running ${program[*]} on $DISPLAY; close it to end"
  wine "${program[@]}"
fi
