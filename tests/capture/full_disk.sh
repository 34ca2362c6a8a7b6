#!/usr/bin/env bash
# --hashes and --audio onto a disk that fills up midway: status 1, one line naming the file and
# the fault, and nothing left of the output. The disk is a 1 MB tmpfs, nearly full already,
# mounted in a mount namespace of the test's own so that nothing of it is seen outside.
#   full_disk.sh LUMIROLL_CAPTURE
set -euo pipefail
source "$(dirname "$0")/../shell/require.sh"
require unshare:util-linux mount:mount mountpoint:util-linux
tool=$1
[ "$(id -u)" -eq 0 ] || { echo "skipped: mounting a disk of its own needs root"; exit 77; }
# A private mount namespace needs / to be a mount point: inside a chroot it is not.
mountpoint -q / || { echo "skipped: / is not a mount point here (a chroot?), so no private mount namespace can hold the small disk"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumiroll-full-disk.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/disk"

unshare --mount --propagation private -- bash -c '
    set -euo pipefail
    tool=$1 disk=$2
    fail() { echo "FAIL: $*" >&2; exit 1; }
    mount -t tmpfs -o size=1m tmpfs "$disk"
    # 40 kB left: the hashes of the whole show (118 kB) and the music (17 MB) both run out.
    head -c $((1024 * 1024 - 40 * 1024)) /dev/zero >"$disk/filler"
    for output in --hashes:h.txt --audio:a.wav; do
        option=${output%%:*} file=$disk/${output#*:}
        status=0
        "$tool" "$option" "$file" --quiet 2>"$disk/../err" || status=$?
        err=$(cat "$disk/../err")
        [ "$status" -eq 1 ] || fail "$option onto a full disk: status $status, not 1 ($err)"
        [ "$err" = "lumiroll-capture: $file: No space left on device" ] || fail "$option: said \"$err\""
        left=$(ls -A "$disk")
        [ "$left" = filler ] || fail "$option left behind: $(echo $left)"
        echo "ok: $option onto a full disk: $err"
    done
' full_disk "$tool" "$work/disk"
# The disk was mounted in that namespace alone.
mountpoint -q "$work/disk" && { echo "FAIL: the small disk is still mounted outside its namespace" >&2; exit 1; }
echo "ok: nothing mounted outside"
