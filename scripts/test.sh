#!/usr/bin/env bash
# Runs the test layers and ends with "N passed, N failed".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/harness.sh"

passed=0
failed=0
logs="$VANTREL_OUT/test-logs"
rm -rf "$logs"
mkdir -p "$logs"

# count LAYER PASSED FAILED: adds a layer's figures to the totals.
count() {
  printf '%-6s %s passed, %s failed\n' "$1:" "$2" "$3"
  passed=$((passed + $2))
  failed=$((failed + $3))
}

# GoogleTest output: passed and failed test counts (a crash counts as one failure).
gtest_counts() {
  local log=$1 status=$2 p f
  p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -n 1)
  f=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) test.*/\1/p' "$log" | tail -n 1)
  p=${p:-0}
  f=${f:-0}
  if [ "$status" -ne 0 ] && [ "$f" -eq 0 ]; then f=1; fi
  if [ "$status" -eq 0 ] && [ "$p" -eq 0 ]; then f=1; fi  # ran nothing
  echo "$p $f"
}

echo "== unit tests (native)"
timeout 300 "$VANTREL_OUT/host/tests/unit/unit_tests" >"$logs/unit.log" 2>&1
status=$?
grep -E '^\[  FAILED  \]|Failure' "$logs/unit.log"
count unit $(gtest_counts "$logs/unit.log" $status)

echo "== fuzz targets over their seed corpora, then 5 s of fuzzing each (native)"
"$root/scripts/fuzz.sh" check >"$logs/fuzz.log" 2>&1
grep -A5 '^FAILED' "$logs/fuzz.log"
fuzz=$(sed -n 's/^\([0-9]*\) passed, \([0-9]*\) failed$/\1 \2/p' "$logs/fuzz.log" | tail -n 1)
count fuzz ${fuzz:-0 1}

echo "== starting Wine and Xvfb"
harness_start || { echo "the Wine harness did not start"; count harness 0 1; echo "$passed passed, $failed failed"; exit 1; }

echo "== Windows tests (under Wine)"
wintests="$WINEPREFIX/drive_c/wintests"
mkdir -p "$wintests"
cp "$VANTREL_OUT/win/tests/win/win_tests.exe" "$VANTREL_OUT/win/shortcut/Stkit432.dll" "$wintests/"
(cd "$wintests" && timeout 300 wine win_tests.exe) >"$logs/win.log" 2>&1
status=$?
grep -E '^\[  FAILED  \]|Failure' "$logs/win.log"
count win $(gtest_counts "$logs/win.log" $status)

# pytest's JUnit file: passed and failed scenarios (nothing run counts as one
# failure, unless a filter deselected everything).
junit_counts() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys, xml.etree.ElementTree as ET
try:
    suites = ET.parse(sys.argv[1]).getroot()
except Exception:
    print(0, 0 if sys.argv[2] == "5" else 1); sys.exit()
total = failed = skipped = 0
for s in suites.iter("testsuite"):
    total += int(s.get("tests", 0)); skipped += int(s.get("skipped", 0))
    failed += int(s.get("failures", 0)) + int(s.get("errors", 0))
print(total - failed - skipped, failed if total or sys.argv[2] == "5" else 1)
PY
}

echo "== end-to-end scenarios (real programs under Wine)"
export VANTREL_ROOT="$root"
timeout 2400 /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/tests/e2e" \
  --ignore="$root/tests/e2e/test_stalled_shares.py" \
  --junitxml="$logs/e2e.xml" "$@" 2>&1 | tee "$logs/e2e.log" | grep -vE '^\s*$'
status=${PIPESTATUS[0]}
count e2e $(junit_counts "$logs/e2e.xml" "$status")

harness_stop

echo "== end-to-end scenarios on a share that stops answering (a mount namespace of their own)"
outer=$(readlink /proc/self/ns/mnt)
if [ -e /dev/fuse ] && unshare -m --propagation private true 2>/dev/null; then
  VANTREL_OUTER_MOUNT_NAMESPACE="$outer" VANTREL_RUN="$VANTREL_OUT/run-stalled" \
    unshare -m --propagation private "$root/scripts/stalled.sh" \
    /usr/bin/python3 -m pytest -q -p no:cacheprovider "$root/tests/e2e/test_stalled_shares.py" \
    --junitxml="$logs/e2e-stalled.xml" "$@" 2>&1 | tee "$logs/e2e-stalled.log" | grep -vE '^\s*$'
  status=${PIPESTATUS[0]}
  count stall $(junit_counts "$logs/e2e-stalled.xml" "$status")
else
  echo "no mount namespace or no /dev/fuse here: these scenarios cannot run"
  count stall 0 1
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
