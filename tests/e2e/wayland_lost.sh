#!/usr/bin/env bash
# wayland_lost.sh PROGRAM: the show on a Wayland compositor (weston, its output a window on a
# private Xvfb screen, where it has a seat and a mode as on a desktop). When the compositor goes
# away mid-show, ended in order or killed, the program says so in one line and ends with
# status 1 within a second, not 0 as for a closed window.
source "$(dirname "$0")/lib.sh"
require weston:weston
program=$1
start_screen 24 1024x768
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export SDL_VIDEODRIVER=wayland
COMPOSITOR_PID=""
on_cleanup '[ -n "$COMPOSITOR_PID" ] && stop "$COMPOSITOR_PID"'

compositor_ready() {
    [ -S "$XDG_RUNTIME_DIR/wayland-lumiroll" ] && grep -q "launching.*weston-desktop-shell" "$WORK/weston.log"
}

for signal in TERM KILL; do
    TEST_NAME="compositor ended by SIG$signal"
    weston --backend=x11-backend.so --socket=wayland-lumiroll --idle-time=0 --no-config >"$WORK/weston.log" 2>&1 &
    COMPOSITOR_PID=$!
    until_ok 20 compositor_ready || fail "weston did not start: $(cat "$WORK/weston.log")"
    WAYLAND_DISPLAY=wayland-lumiroll start_program "$program" --no-sound
    sleep 2
    running || fail "the show did not run on the compositor"
    expect_end_with_server "$signal" "$COMPOSITOR_PID" \
        '^lumiroll: the connection to the Wayland compositor wayland-lumiroll was lost$'
    COMPOSITOR_PID=""
done
echo "ok"
