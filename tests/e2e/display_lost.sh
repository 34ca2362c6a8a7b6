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
    expect_end_with_server "$signal" "$XVFB_PID" '^lumiroll: the connection to the X server :[0-9]* was lost$'
    XVFB_PID=""
    stop "$WM_PID"  # its connection broke too
    WM_PID=""
done
echo "ok"
