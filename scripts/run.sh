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

cd "$folder"
if [ -n "${harness_xvfb_pid:-}" ]; then
  echo "no display: running Vantrel.exe on Xvfb $DISPLAY"
  xdotool mousemove 0 0
  wine Vantrel.exe &
  sleep 4
  # The first tray icon sits here in Wine's own tray window: show the menu.
  xdotool mousemove 12 30 click 3
  sleep 1
  mkdir -p "$VANTREL_RUN/shots"
  import -window root "$VANTREL_RUN/shots/run.png"
  echo "screenshot: $VANTREL_RUN/shots/run.png"
else
  echo "running Vantrel.exe on $DISPLAY; end it with \"Close Program\" in its menu"
  wine Vantrel.exe
fi
