#!/usr/bin/env bash
# The fuzz targets built in $VANTREL_OUT/fuzz, one per seed corpus in tests/fuzz/corpus.
#   fuzz.sh run [SECONDS]  fuzz each target for SECONDS (default 60) over a scratch copy
#                          of its corpus; prints executions and findings per target
#   fuzz.sh check [SECONDS]  run each target over its seed files, then fuzz it for
#                          SECONDS more (default 5); ends with "N passed, N failed"
#                          (one pass per target)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${VANTREL_OUT:-$root/build}
bin="$out/fuzz/tests/fuzz"
corpora="$root/tests/fuzz/corpus"
export UBSAN_OPTIONS=print_stacktrace=1

targets() { for dir in "$corpora"/*/; do basename "$dir"; done; }

# fuzz_one TARGET SECONDS WORK: the seeds, then fuzzing for SECONDS, over a scratch
# copy of the corpus in WORK (the tree's corpus stays small); findings in WORK/findings.
fuzz_one() {
  local target=$1 seconds=$2 work=$3
  rm -rf "$work"
  mkdir -p "$work/findings"
  cp -r "$corpora/$target" "$work/corpus"
  timeout $((seconds + 120)) "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/findings/" \
    "$work/corpus" >"$work/log" 2>&1
}

check() {
  local seconds=$1 passed=0 failed=0 target logs="$out/fuzz-check"
  [[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: seconds must be a whole number" >&2; return 2; }
  rm -rf "$logs"
  mkdir -p "$logs"
  for target in $(targets); do
    if [ -x "$bin/fuzz_$target" ] && [ -n "$(ls -A "$corpora/$target")" ] &&
      fuzz_one "$target" "$seconds" "$logs/$target" &&
      [ -z "$(ls -A "$logs/$target/findings")" ]; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1))
      echo "FAILED fuzz_$target (log: $logs/$target/log)"
      [ -x "$bin/fuzz_$target" ] || echo "fuzz_$target is not built"
      grep -E 'property broken|ERROR|runtime error' "$logs/$target/log" 2>/dev/null | head -n 5
    fi
  done
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

run() {
  local seconds=$1 target work executions findings status=0
  [[ $seconds =~ ^[0-9]+$ ]] || { echo "fuzz: seconds must be a whole number" >&2; return 2; }
  printf '%-16s %12s  %s\n' target executions findings
  for target in $(targets); do
    work="$out/fuzz-runs/$target"
    fuzz_one "$target" "$seconds" "$work"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
    findings=$(find "$work/findings" -type f | wc -l)
    printf '%-16s %12s  %s\n' "$target" "${executions:-?}" "$findings"
    find "$work/findings" -type f -printf '  %p\n'
    [ "$findings" -eq 0 ] && [ -n "$executions" ] || status=1
  done
  echo "logs and findings: $out/fuzz-runs/<target>"
  return $status
}

case "${1:-}" in
  check) check "${2:-5}" ;;
  run) run "${2:-60}" ;;
  *) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
