#!/usr/bin/env bash
# stalled.sh COMMAND...: runs the command with a Wine harness of its own in a
# mount namespace of its own, for the scenarios and benchmark figures on a
# share that stops answering (a FUSE mount that only this namespace sees).
# scripts/test.sh and bench/run.sh start it with unshare -m, so that no other
# scenario and no other program on the machine ever meets the stalling mount.
# When it ends, every FUSE mount of the namespace is gone.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${VANTREL_OUTER_MOUNT_NAMESPACE:-}" ] ||
  [ "$(readlink /proc/self/ns/mnt)" = "$VANTREL_OUTER_MOUNT_NAMESPACE" ]; then
  echo "stalled.sh runs in a mount namespace of its own: see scripts/test.sh" >&2
  exit 2
fi
source "$root/scripts/harness.sh"

unmount_all() {
  local mountpoint
  for mountpoint in $(awk '$3 ~ /^fuse/ { print $2 }' /proc/self/mounts); do
    fusermount -u "$mountpoint" 2>/dev/null || fusermount -uz "$mountpoint"
  done
}
trap 'unmount_all; harness_stop' EXIT

harness_start >/dev/null || { echo "the Wine harness did not start" >&2; exit 1; }
trap 'unmount_all; harness_stop' EXIT
export VANTREL_ROOT="$root"
timeout 900 "$@"
