#!/usr/bin/env bash
# whole_show_clean.sh PROGRAM: the program (built with the address and undefined-behaviour
# sanitizers) plays the whole show and holds the end picture; Esc then ends it with status 0 and
# nothing is printed: no sanitizer report, no leak at exit.
source "$(dirname "$0")/lib.sh"

start_x 24
start_program "$1"
wait_window
sleep 102
running || fail "the show ended by itself"
xdotool key Escape
expect_exit 0
[ ! -s "$WORK/program.stderr" ] || fail "the program reported: $(head -c 4000 "$WORK/program.stderr")"
echo "ok"
