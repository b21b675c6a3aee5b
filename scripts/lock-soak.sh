#!/usr/bin/env bash
# The own-lock races of tests/platform as a long run: two, three and four
# system users over a leftover lock file in folders of modes 0777, 0733 and
# 2730, on the work disk, on a loop-mounted ext4 image and on a tmpfs (both
# mounted here when this runs as root and the system lets it), with and
# without a share's refusals (no renameat2, no swap, no flock, no OFD
# locks), takers killed or stopped at every step of a take-over (a pass over
# the steps for each thousand rounds), and senders beside each other in
# drop outboxes.
#   lock-soak.sh [build dir] [rounds]
# Needs root (the races act as other users). Prints gtest's verdicts.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
export ORV_LOCK_ROUNDS=${2:-10000}
tests="$build/tests/platform/orv_platform_tests"
filter='Shares/TakersRace.*:Shares/KilledTakers.*:PlainFileTest.UsersSendingIntoADropOutboxEachWaitTheirTurn'
work=$(mktemp -d)
chmod 755 "$work"  # the races' other users pass through it
mounted=()
cleanup() {
  for m in "${mounted[@]}"; do umount "$m" || true; done
  rm -rf "$work"
}
trap cleanup EXIT
disks=("${TMPDIR:-/tmp}")
if [ "$(id -u)" = 0 ]; then
  mkdir -p "$work/ext4" "$work/tmpfs"
  truncate -s 64M "$work/ext4.img"
  if mkfs.ext4 -q "$work/ext4.img" && mount -o loop "$work/ext4.img" "$work/ext4"; then
    mounted+=("$work/ext4")
    chmod 1777 "$work/ext4"
    disks+=("$work/ext4")
  else
    echo "no loop-mounted ext4 here: the work disk only" >&2
  fi
  if mount -t tmpfs none "$work/tmpfs"; then
    mounted+=("$work/tmpfs")
    chmod 1777 "$work/tmpfs"
    disks+=("$work/tmpfs")
  fi
fi
for disk in "${disks[@]}"; do
  echo "== $disk ($(stat -f -c %T "$disk")), $ORV_LOCK_ROUNDS rounds"
  TMPDIR=$disk "$tests" --gtest_filter="$filter"
done
