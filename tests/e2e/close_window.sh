#!/usr/bin/env bash
# close_window.sh PROGRAM: the window manager's close request ends the show with status 0.
source "$(dirname "$0")/lib.sh"

start_x 24
start_program "$1"
wait_window
wmctrl -i -c "$WINDOW"
expect_exit 0
echo "ok"
