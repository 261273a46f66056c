#!/usr/bin/env bash
# The scenarios on a share that stops answering, each a FUSE mount that only
# this run sees: scripts/test.sh starts this script in a mount namespace of
# its own (unshare -m), with a Wine harness of its own, so that no other
# scenario and no other program on the machine ever meets the stalling mount.
# Arguments go to pytest. When this script ends, the namespace and its mounts go.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(readlink /proc/self/ns/mnt)" = "${VANTREL_OUTER_MOUNT_NAMESPACE:-}" ] ||
  [ -z "${VANTREL_OUTER_MOUNT_NAMESPACE:-}" ]; then
  echo "stalled.sh runs in a mount namespace of its own: see scripts/test.sh" >&2
  exit 2
fi
source "$root/scripts/harness.sh"

# Whatever happened to the scenarios, no FUSE mount outlives them.
unmount_all() {
  local mountpoint
  for mountpoint in $(awk '$3 ~ /^fuse/ { print $2 }' /proc/self/mounts); do
    fusermount -u "$mountpoint" 2>/dev/null || fusermount -uz "$mountpoint"
  done
}
trap 'unmount_all; harness_stop' EXIT

harness_start || { echo "the Wine harness did not start" >&2; exit 1; }
trap 'unmount_all; harness_stop' EXIT
export VANTREL_ROOT="$root"
timeout 900 /usr/bin/python3 -m pytest -q -p no:cacheprovider \
  "$root/tests/e2e/test_stalled_shares.py" "$@"
