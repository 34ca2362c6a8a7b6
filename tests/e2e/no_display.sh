#!/usr/bin/env bash
# no_display.sh PROGRAM: with no display at all the show ends at once with status 1. SDL
# would fall back to its offscreen driver and show nothing; that counts as no display.
source "$(dirname "$0")/lib.sh"

status=0
env -i PATH="$PATH" timeout 10 "$1" >"$WORK/program.stdout" 2>"$WORK/program.stderr" || status=$?
[ "$status" -ne 124 ] || fail "the program did not end"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
# Libraries probing for a display may complain on stderr; the program itself says nothing.
[ ! -s "$WORK/program.stdout" ] || fail "the program printed: $(cat "$WORK/program.stdout")"
echo "ok"
