#!/usr/bin/env bash
# Benchmark: Vantrel.exe beside a bare tray program (the floor) under Wine,
# its menu and a favourite's submenu of 500 subfolders beside the same menu
# bare (the menu floor), with subfolder menus off and on, a right click on
# one of its subfolders to the shell's context menu beside the menu floor
# asking the shell the same way, the companion's
# windows beside its About box and a bare list box, a pick in the tray icon
# chooser to the new icon in the tray, a long run of the tray program with
# its object counts and memory before and after, and another of submenu
# openings and another of context menus, and the programs with a favourite on
# a share that stops answering.
# Several runs of each, medians, and the Vantrel/floor ratios. Build first
# (./dev build). A figure, not a test: nothing here passes or fails.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
export VANTREL_RUN=${VANTREL_RUN:-${VANTREL_OUT:-$root/build}/bench}
source "$root/scripts/harness.sh"
win="${VANTREL_OUT:-$root/build}/win"

harness_start >/dev/null || { echo "the Wine harness did not start" >&2; exit 1; }
bench="$WINEPREFIX/drive_c/bench"
# The floors lie in a folder named as the program's is, with blanks: under
# Wine a blank in the folder's name moves the idle memory by about 300 KB.
floors="$bench/Floors by Kelm"
mkdir -p "$floors" "$bench/tools"
"$root/scripts/layout.sh" "$bench/Vantrel by Kelm"
cp "$win/bench/floor.exe" "$win/bench/menufloor.exe" "$floors/"
cp "$win/bench/measure.exe" "$bench/tools/"
# A favourite's folder of 500 subfolders, the first of them with subfolders of its own;
# and one of 250 subfolders and 250 files of three types, ten of them programs.
mkdir -p "$bench/Five Hundred/Sub "{1..500} "$bench/Five Hundred/Sub 1/Inner "{1..20}
mixed="$bench/Mixed Five Hundred"
mkdir -p "$mixed/Sub "{1..250} "$mixed/Sub 1/Inner "{1..20}
for n in $(seq 1 150); do : >"$mixed/Note $n.txt"; done
for n in $(seq 1 90); do : >"$mixed/Settings $n.ini"; done
for n in $(seq 1 10); do cp "$win/bench/floor.exe" "$mixed/Program $n.exe"; done

# The settings are there, as on every start but the first: favourite 1
# CAPTION on PATH, then any further LINES.
settings() {
  printf '%s\r\n' '[Caption]' "1=$1" '2=Not Set' '3=Not Set' '4=Not Set' '5=Not Set' \
    '6=Not Set' '7=Not Set' '8=Not Set' '' '[Path]' "1=$2" '2=' '3=' '4=' '5=' '6=' '7=' '8=' '' \
    '[Mode]' 'ExplorerMode=Normal' '' '[LeftClick]' 'Default=1' "${@:3}" \
    >"$bench/Vantrel by Kelm/Vantrel.ini"
}
five_hundred=('Five Hundred' 'C:\bench\Five Hundred')
mixed_five_hundred=('Mixed Five Hundred' 'C:\bench\Mixed Five Hundred')
subfolders_on=('' '[Options]' 'Subfolders=On')
icons_on=('' '[Options]' 'Icons=On')
files_icons_on=('' '[Options]' 'Files=On' 'Icons=On')
context_on=("${subfolders_on[@]}" 'ContextMenu=On')

# The Wine process running EXE, or nothing.
process_of() {
  local pid
  for pid in $(pgrep -f "$1"); do
    if tr '\0' '\n' <"/proc/$pid/cmdline" | head -n 1 | grep -qi "$1\$"; then
      echo "$pid"
      return
    fi
  done
}

# Private (anonymous) resident memory of the Wine process running EXE, as
# the host system counts it: Wine's own figure for it is always 0.
private_kb() {
  local pid
  pid=$(process_of "$1")
  if [ -n "$pid" ]; then awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status"; else echo 0; fi
}

# The DLLs the process running EXE has loaded, by name, one a line.
loaded_dlls() {
  local pid
  pid=$(process_of "$1")
  [ -n "$pid" ] && grep -io '[a-z0-9_.-]*\.dll$' "/proc/$pid/maps" | tr 'A-Z' 'a-z' | sort -u
}

results="$VANTREL_RUN/bench-results.txt"
: >"$results"
# Run 0 warms Wine's caches and is not counted; the order turns so that no
# program always follows the same one. Vantrel runs with the settings as
# they are by default, with subfolder menus on, and with context menus on
# too, its favourite the folder of 500, whose submenu the menu floor lists
# too, with or without the shell's context menu; with icons, its menu beside
# the menu floor drawing the same icons; with files and icons, the mixed
# folder's submenu beside the menu floor listing and drawing the same.
contenders=(floor vantrel menufloor subfolders context contextfloor icons iconfloor filesicons
  filesiconfloor)
for i in $(seq 0 "$runs"); do
  for k in $(seq 0 $((${#contenders[@]} - 1))); do
    who=${contenders[$(((i + k) % ${#contenders[@]}))]}
    menufloor='C:\bench\Floors by Kelm\menufloor.exe'
    case $who in
      floor) args=('C:\bench\Floors by Kelm\floor.exe' BenchFloor) ;;
      menufloor) args=("$menufloor" BenchMenuFloor --submenu "${five_hundred[1]}") ;;
      iconfloor) args=("$menufloor" BenchMenuFloor --menu "${five_hundred[1]}" --icons) ;;
      filesiconfloor)
        args=("$menufloor" BenchMenuFloor --submenu "${mixed_five_hundred[1]}" --files --icons)
        ;;
      icons)
        settings "${five_hundred[@]}" "${icons_on[@]}"
        args=('C:\bench\Vantrel by Kelm\Vantrel.exe' frmBringItUp --menu)
        ;;
      filesicons)
        settings "${mixed_five_hundred[@]}" "${files_icons_on[@]}"
        args=('C:\bench\Vantrel by Kelm\Vantrel.exe' frmBringItUp --submenu)
        ;;
      vantrel)
        settings "${five_hundred[@]}"
        args=('C:\bench\Vantrel by Kelm\Vantrel.exe' frmBringItUp --menu)
        ;;
      subfolders)
        settings "${five_hundred[@]}" "${subfolders_on[@]}"
        args=('C:\bench\Vantrel by Kelm\Vantrel.exe' frmBringItUp --submenu)
        ;;
      context)
        settings "${five_hundred[@]}" "${context_on[@]}"
        args=('C:\bench\Vantrel by Kelm\Vantrel.exe' frmBringItUp --context)
        ;;
      contextfloor)
        args=("$menufloor" BenchMenuFloor --context "${five_hundred[1]}" --context)
        ;;
    esac
    out="$VANTREL_RUN/measure.out"
    timeout 60 wine 'C:\bench\tools\measure.exe' "${args[@]}" >"$out" 2>&1 </dev/null &
    measuring=$!
    for _ in $(seq 1 200); do grep -q idle_now "$out" && break; sleep 0.1; done
    private="$who private_kb=$(private_kb "${args[0]##*\\}")"
    [ "$i" -eq 1 ] && loaded_dlls "${args[0]##*\\}" >"$VANTREL_RUN/$who.dlls"
    wait "$measuring"
    [ "$i" -eq 0 ] && continue
    echo "$private" >>"$results"
    sed -n "s/^\([a-z_]*=[0-9.]*\)\r*$/$who \1/p" "$out" | grep -v idle_now >>"$results"
    sleep 0.5
  done
done

settings 'C:\ Drive' 'C:\'

# The companion's windows, in the same program folder and settings.
# Beside them the configuration window's floor; the three take turns to go first.
cp "$win/bench/configwindow.exe" "$win/bench/listfill.exe" "$win/bench/configfloor.exe" "$bench/tools/"
for i in $(seq 0 "$runs"); do
  out="$VANTREL_RUN/configwindow.out"
  timeout 120 wine 'C:\bench\tools\configwindow.exe' 'C:\bench\Vantrel by Kelm\Caddel.exe' \
    'C:\bench\tools\configfloor.exe' $((i % 3)) >"$out" 2>&1 </dev/null
  [ "$i" -eq 0 ] && continue
  sed -n "s/^\([a-z_]*=[0-9.]*\)\r*$/companion \1/p" "$out" >>"$results"
done
out="$VANTREL_RUN/listfill.out"
timeout 900 wine 'C:\bench\tools\listfill.exe' "$runs" >"$out" 2>&1 </dev/null
sed -n "s/^\([a-z_]*=[0-9.]*\)\r*$/lists \1/p" "$out" >>"$results"

# A pick in the tray icon chooser to the new icon in the tray: one run of ten
# picks, which fall across the tray program's one-second poll.
cp "$win/bench/pickicon.exe" "$bench/tools/"
out="$VANTREL_RUN/pickicon.out"
timeout 180 wine 'C:\bench\tools\pickicon.exe' 'C:\bench\Vantrel by Kelm\Vantrel.exe' 10 \
  >"$out" 2>&1 </dev/null || cat "$out" >&2
sed -n "s/^\([a-z_]*=[0-9.]*\)\r*$/icon \1/p" "$out" >>"$results"

# A long run of the tray program, its figures under NAME; COUNTS as soak.exe
# takes them. At each mark it waits while the private memory is read here,
# and goes on when MARK.read appears beside it.
cp "$win/bench/soak.exe" "$bench/tools/"
soak() {
  local name=$1 out="$VANTREL_RUN/$1.out" soaking answered="" mark
  timeout 1200 wine 'C:\bench\tools\soak.exe' 'C:\bench\Vantrel by Kelm\Vantrel.exe' "${@:2}" \
    >"$out" 2>&1 </dev/null &
  soaking=$!
  while kill -0 "$soaking" 2>/dev/null; do
    for mark in $(sed -n 's/^mark=\([a-z]*\)\r*$/\1/p' "$out"); do
      case " $answered " in *" $mark "*) continue ;; esac
      echo "$name ${mark}_private_kb=$(private_kb Vantrel.exe)" >>"$results"
      : >"$bench/tools/$mark.read"
      answered="$answered $mark"
    done
    sleep 0.1
  done
  wait "$soaking" || cat "$out" >&2
  sed -n "s/^\([a-z_]*=[0-9.]*\)\r*$/$name \1/p" "$out" >>"$results"
}
soak soak
# 200 openings of the favourite's submenu and of its first subfolder's.
settings "${five_hundred[@]}" "${subfolders_on[@]}"
soak subsoak 0 0 0 0 200
# The same with files and icons, in the mixed folder.
settings "${mixed_five_hundred[@]}" "${files_icons_on[@]}"
soak iconsoak 0 0 0 0 200
# 200 context menus on its first subfolder, from the Applications key.
settings "${five_hundred[@]}" "${context_on[@]}"
soak contextsoak 0 0 0 0 0 200
settings 'C:\ Drive' 'C:\'

# A left click with a megabyte-long "Browser.txt".
out="$VANTREL_RUN/longbrowser.out"
timeout 600 /usr/bin/python3 "$root/bench/longbrowser.py" "$runs" >"$out" 2>&1 || cat "$out" >&2
sed -n "s/^\([a-z_]*=[0-9.]*\)$/browser \1/p" "$out" >>"$results"
harness_stop

# A favourite on a share that stops answering: in a mount namespace and a
# Wine harness of their own (scripts/stalled.sh), as in the tests.
out="$VANTREL_RUN/stalled.out"
if [ -e /dev/fuse ] && unshare -m --propagation private true 2>/dev/null; then
  VANTREL_OUTER_MOUNT_NAMESPACE=$(readlink /proc/self/ns/mnt) VANTREL_RUN="$VANTREL_RUN/stalled" \
    unshare -m --propagation private "$root/scripts/stalled.sh" \
    /usr/bin/python3 "$root/bench/stalled.py" "$runs" >"$out" 2>&1 || cat "$out" >&2
  sed -n "s/^\([a-z_]*=[0-9.]*\)$/stall \1/p" "$out" >>"$results"
else
  echo "no mount namespace or no /dev/fuse here: no figures for a stalled share" >&2
fi

python3 - "$results" "$win/tray/Vantrel.exe" "$win/bench/floor.exe" "$win/bench/menufloor.exe" <<'PY'
import os, statistics, subprocess, sys
rows = {}
for line in open(sys.argv[1]):
    who, pair = line.split()
    key, value = pair.split("=")
    rows.setdefault((who, key.strip()), []).append(float(value))
med = lambda who, key: statistics.median(rows[(who, key)]) if (who, key) in rows else float("nan")
runs = len(rows.get(("vantrel", "startup_ms"), []))
sizes = {"vantrel": os.path.getsize(sys.argv[2]) / 1024, "floor": os.path.getsize(sys.argv[3]) / 1024}
print(f"median of {runs} runs under Wine          Vantrel      floor   ratio")
# Beside the floor: Vantrel as by default, and with Subfolders=On.
for label, key in (("start-up to icon added (ms)", "startup_ms"), ("private memory idle (KB)", "private_kb"),
                   ("working set idle (KB)", "working_set_kb"), ("CPU while idle 2 s (ms)", "idle_cpu_ms")):
    for who, note in (("vantrel", label), ("subfolders", "  the same, Subfolders=On"),
                      ("context", "  the same, and ContextMenu=On")):
        v, f = med(who, key), med("floor", key)
        ratio = f"{v / f:7.2f}" if f else "      -"
        print(f"{note:36s} {v:9.1f}  {f:9.1f} {ratio}")
loaded = {who: open(os.path.join(os.path.dirname(sys.argv[1]), who + ".dlls")).read().split()
          for who in ("vantrel", "subfolders", "context", "floor")}
for label, who in (("  the same, Icons=On", "icons"), ("  the same, Files=On and Icons=On", "filesicons")):
    v, f = med(who, "private_kb"), med("floor", "private_kb")
    print(f"{label:36s} {v:9.1f}  {f:9.1f} {v / f:7.2f}   (private memory idle, KB)")
for who, label in (("vantrel", "DLLs loaded once idle, Vantrel"), ("subfolders", "  the same, Subfolders=On"),
                   ("context", "  the same, and ContextMenu=On")):
    more = sorted(set(loaded[who]) - set(loaded["floor"]))
    print(f"{label:36s} {len(loaded[who]):9d}  {len(loaded['floor']):9d}   "
          f"(beyond the floor's: {' '.join(more) or 'none'})")
print(f"{'file size (KB)':36s} {sizes['vantrel']:9.1f}  {sizes['floor']:9.1f} {sizes['vantrel'] / sizes['floor']:7.2f}")
imports = lambda exe: " ".join(line.split(":", 1)[1].strip() for line in subprocess.run(
    ["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True).stdout.splitlines()
    if "DLL Name:" in line)
for name, exe in (("Vantrel.exe", sys.argv[2]), ("floor.exe", sys.argv[3]), ("menufloor.exe", sys.argv[4])):
    print(f"{'DLLs imported by ' + name:36s} {imports(exe)}")
print(f"{'one callback, no signal files (ms)':36s} {med('vantrel', 'callback_ms'):9.3f}   "
      f"(beyond a {med('vantrel', 'message_round_trip_ms'):.3f} ms message round trip)")
print()
print(f"median of {runs} runs under Wine          Vantrel  menu floor  ratio   (target ≤ 1.2)")
for label, who, key in (("right-click callback to menu (ms)", "vantrel", "menu_ms"),
                        ("  the same, Subfolders=On (ms)", "subfolders", "menu_ms"),
                        ("pointer on favourite to submenu (ms)", "subfolders", "submenu_ms")):
    v, f = med(who, key), med("menufloor", key)
    print(f"{label:36s} {v:9.2f}  {f:9.2f} {v / f:7.2f}")
for label, who, floor, key in (
        ("  the same, Icons=On (ms)", "icons", "iconfloor", "menu_ms"),
        ("submenu of 250+250, Files and Icons (ms)", "filesicons", "filesiconfloor", "submenu_ms")):
    v, f = med(who, key), med(floor, key)
    print(f"{label:36s} {v:9.2f}  {f:9.2f} {v / f:7.2f}   (beside the menu floor drawing the same icons)")
v, f = med("context", "context_ms"), med("contextfloor", "context_ms")
print(f"{'right-button release to context menu':36s} {v:9.2f}  {f:9.2f} {v / f:7.2f}")
print("(Vantrel's menu includes its 10 ms timer, the menu floor pops its menu at once; the submenu:\n"
      " the pointer moved by SendInput onto the favourite to its 500 entries on screen; Vantrel's\n"
      " icons are asked of its background service once the menu is on screen, the floor's looked up\n"
      " at once; the context menu: the right button released on the submenu's first subfolder to the\n"
      " shell's menu on screen, the first of the process, OLE entered for it in both)")
print()
print(f"median of {len(rows.get(('companion', 'config_open_ms'), []))} runs under Wine        measured     beside   ratio")
for label, (who, key, beside, note) in (
        ("Caddel /Configuration to filled (ms)", ("companion", "config_open_ms", "about_open_ms",
                                                 "beside: /About to its window")),
        ("  the same beside its floor (ms)", ("companion", "config_open_ms", "floor_open_ms",
                                             "beside: its controls bare, LB_DIR of C:\\")),
        ("5,000 subfolders, folder list (ms)", ("lists", "folderlist_ms", "listbox_ms",
                                                "beside: a bare LISTBOX"))):
    v, f = med(who, key), med(who, beside)
    print(f"{label:36s} {v:9.1f}  {f:9.1f} {v / f:7.2f}   ({note})")
print(f"{'  of which reading the folder (ms)':36s} {med('lists', 'reading_ms'):9.1f}")
print(f"controls of the configuration window: {med('companion', 'config_controls'):.0f}, "
      f"of its floor: {med('companion', 'floor_controls'):.0f}")
print(f"help panel rewrites during a 200-move sweep: {med('companion', 'help_rewrites'):.0f}"
      f"   (over Done, from Refresh; the sweep took {med('companion', 'sweep_ms'):.1f} ms)")
print()
picks = rows.get(("icon", "pick_to_icon_ms"), [])
top = lambda key: max(rows[("icon", key)]) if ("icon", key) in rows else float("nan")
print(f"{f'icon chooser, {len(picks)} picks under Wine':36s} {'median':>9s}  {'max':>9s}")
print(f"{'pick to new icon in the tray (ms)':36s} {med('icon', 'pick_to_icon_ms'):9.1f}  "
      f"{top('pick_to_icon_ms'):9.1f}   (target ≤ 1100 ms: the one-second poll plus 100 ms)")
print(f"{'pick to NewIcon deleted (ms)':36s} {med('icon', 'pick_to_newicon_gone_ms'):9.1f}  "
      f"{top('pick_to_newicon_gone_ms'):9.1f}")
print()
# Wine counts no USER or GDI objects and no handles of a process (0): the
# handles found by trying each value and the process's windows stand in.
def soak_table(name, title, phases):
    soak = lambda key: rows[(name, key)][-1] if (name, key) in rows else float("nan")
    counts = ", ".join(f"{soak(k):.0f} {n}" for k, n in phases)
    print(f"{title}: {counts}")
    print(f"{'':36s} {'start':>9s} {'before':>9s} {'after':>9s}  after-before")
    for label, key in (("USER objects", "user"), ("GDI objects", "gdi"), ("handles", "handles"),
                       ("handles found", "handles_found"), ("windows", "windows"),
                       ("private memory (KB)", "private_kb")):
        b, a = soak(f"before_{key}"), soak(f"after_{key}")
        print(f"{label:36s} {soak(f'start_{key}'):9.0f} {b:9.0f} {a:9.0f}  {a - b:+9.0f}")
    took = sum(soak(k + "_s") for k, _ in phases)
    print(f"(before: after one warm-up of every path; the soak took {took:.0f} s)")
    print()
soak_table("soak", "soak of the tray program", (
    ("menus", "menus"), ("moves", "pointer moves"),
    ("reloads_with_icon_changes", "reloads each with an icon change"), ("refreshes", "Refresh Menu")))
soak_table("subsoak", "soak with Subfolders=On", (
    ("submenus", "openings of a favourite's submenu of 500 and its first subfolder's submenu"),))
soak_table("iconsoak", "soak with Files=On and Icons=On", (
    ("submenus", "openings of a favourite's submenu of 250 folders and 250 files and its first subfolder's"),))
soak_table("contextsoak", "soak with ContextMenu=On", (
    ("context_menus", "context menus on a subfolder, from the Applications key, dismissed"),))
browser = lambda key: rows[("browser", key)][-1] if ("browser", key) in rows else float("nan")
print(f"a left click with a 1 MB Browser.txt without a line end, {browser('long_browser_runs'):.0f} runs")
print(f"{'click to the file manager started (ms)':40s} {browser('long_browser_click_ms'):9.1f}   (median)")
print(f"{'longest WM_NULL answer of the tray (ms)':40s} {browser('long_browser_longest_ms'):9.1f}   "
      "(the slowest of all runs; target ≤ 100 ms)")
print()
stall = lambda key: rows[("stall", key)][-1] if ("stall", key) in rows else float("nan")
print("favourite 1 on a share whose look-ups stall (a FUSE stand-in)")
local, stalled = stall("local_startup_ms"), stall("stalled_startup_ms")
print(f"{'start-up to icon added (ms)':36s} {stalled:9.1f}  {local:9.1f} {stalled / local:7.2f}"
      "   (beside: local favourites; target ≤ 1.2)")
for label, key in (("tray: a left click on it", "left_click_longest_ms"),
                   ("tray: Refresh Menu", "refresh_longest_ms"),
                   ("tray: a reload after Amended", "reload_longest_ms"),
                   ("configuration: choosing its drive", "config_drive_longest_ms")):
    print(f"{'longest WM_NULL answer (ms), ' + label:60s} {stall(key):7.1f}   (target ≤ 100 ms)")
PY
