#!/usr/bin/env bash
# display_lost.sh PROGRAM: when the X server goes away mid-show the program says so in one line
# and ends with status 1 within a second, whether the server ended in order or was killed.
source "$(dirname "$0")/lib.sh"

for signal in TERM KILL; do
    TEST_NAME="X server ended by SIG$signal"
    start_x 24
    start_program "$1"
    wait_window
    sleep 1
    running || fail "the show ended by itself"
    kill -s "$signal" "$XVFB_PID"
    gone=$(date +%s.%N)
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    until_ok 5 ended || fail "the program did not end"
    took=$(echo "$(date +%s.%N) - $gone" | bc)
    expect_exit 1
    [ "$(echo "$took < 1" | bc)" = 1 ] || fail "the program took $took s to end"
    [ "$(wc -l <"$WORK/program.stderr")" = 1 ] && grep -q '^lumiroll: .*X server' "$WORK/program.stderr" ||
        fail "not one line about the X server: $(head -c 4000 "$WORK/program.stderr")"
    stop "$WM_PID"  # its connection broke too
    WM_PID=""
done
echo "ok"
