#!/usr/bin/env bash
# show_window.sh PROGRAM DEPTH: on a screen of DEPTH bits the show opens its window titled
# "Lumiroll?" with a 320 x 240 client area in the screen's own format, centred, showing the
# show; Esc ends it with status 0 and it prints nothing.
source "$(dirname "$0")/lib.sh"
program=$1 depth=$2

start_x "$depth"
start_program "$program"
wait_window
[ "$(client_size)" = 320x240 ] || fail "client area $(client_size), expected 320x240"
# The window is in the screen's format, so the converter for that format fills it.
[ "$(window_info Depth)" = "$depth" ] || fail "window depth $(window_info Depth), expected $depth"
expect_centred
until_ok 5 shows_show 320x240 || fail "the client area does not show the show"

xdotool key Escape
expect_exit 0
[ ! -s "$WORK/program.stdout" ] && [ ! -s "$WORK/program.stderr" ] || fail "the program printed something: $(cat "$WORK"/program.std*)"
echo "ok"
