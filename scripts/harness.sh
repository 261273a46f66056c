#!/usr/bin/env bash
# The Wine harness, sourced by ./dev: a prefix of the project's own made once
# per run, a warm wineserver, and Xvfb when there is no display. Everything it
# starts is stopped by harness_stop (also on exit, through a trap).

harness_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Where a run keeps its prefix, its scratch HOME and its screenshots.
: "${VANTREL_OUT:=$harness_root/build}"
: "${VANTREL_RUN:=$VANTREL_OUT/run}"
export VANTREL_OUT VANTREL_RUN

harness_env() {
  # Wine names files and passes arguments in the Unix character set: UTF-8,
  # so names outside the ANSI code page reach the programs whole.
  export LC_ALL=C.UTF-8
  # The user's X key stays reachable once HOME points at the scratch folder.
  if [ -z "${XAUTHORITY:-}" ] && [ -f "${HOME:-}/.Xauthority" ]; then
    export XAUTHORITY="$HOME/.Xauthority"
  fi
  export HOME="$VANTREL_RUN/home"
  export WINEPREFIX="$VANTREL_RUN/prefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
  mkdir -p "$HOME"
}

# Xvfb on a free display number unless told to use the user's display.
harness_start_display() {
  if [ "${1:-}" = "user" ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local n=${VANTREL_DISPLAY:-91}
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$VANTREL_RUN/xvfb.log" 2>&1 &
  harness_xvfb_pid=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not answer on $DISPLAY" >&2
  return 1
}

harness_make_prefix() {
  rm -rf "$WINEPREFIX"
  timeout 120 wine wineboot -i >/dev/null 2>&1 || { echo "wineboot failed" >&2; return 1; }
  timeout 60 wineserver -w
  local reg="$VANTREL_RUN/harness.reg"
  printf '%s\r\n' \
    'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"Times New Roman"="Liberation Serif"' '"Arial"="Liberation Sans"' \
    '"Courier New"="Liberation Mono"' '' >"$reg"
  timeout 60 wine regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1 ||
    { echo "could not import the prefix settings" >&2; return 1; }
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" ||
    { echo "could not copy Wine's fonts into the prefix" >&2; return 1; }
  timeout 60 wineserver -w
  grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" ||
    { echo "the prefix did not take its settings" >&2; return 1; }
}

# harness_start [user]: "user" prefers the user's own display.
harness_start() {
  mkdir -p "$VANTREL_RUN"
  harness_env
  trap harness_stop EXIT
  harness_start_display "${1:-}" || return 1
  harness_make_prefix || return 1
  wineserver -p
  # Keeps Wine's desktop open between programs (see tests/e2e/tools/Keeper.cpp).
  local keeper="$VANTREL_OUT/win/tests/e2e/tools/keeper.exe"
  if [ -f "$keeper" ]; then
    wine "$keeper" >/dev/null 2>&1 </dev/null &
  fi
}

harness_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    timeout 20 wineserver -k 2>/dev/null
    timeout 20 wineserver -w 2>/dev/null
  fi
  if [ -n "${harness_xvfb_pid:-}" ]; then
    kill "$harness_xvfb_pid" 2>/dev/null
    wait "$harness_xvfb_pid" 2>/dev/null
    harness_xvfb_pid=
  fi
}

# C:\ path of a file in the prefix's drive_c.
harness_winpath() { winepath -w "$1" 2>/dev/null; }
