#!/usr/bin/env bash
# monitor_choice.sh PROGRAM: --display N opens the show on monitor N. The X server has two
# screens, 1024 x 768 and 800 x 600, which SDL counts as monitors 0 and 1 (their windows all
# appear on the first, at the second's coordinates). The window is centred on the monitor asked
# for, at any zoom, and a monitor that is not there gives one line and monitor 0. (Fullscreen on
# the second cannot be seen here: the window manager knows one screen and fills that.)
source "$(dirname "$0")/lib.sh"
program=$1
XVFB_OPTIONS=(-screen 1 800x600x24)
start_screen 24 1024x768
start_window_manager

# opens_at SIZE MONITOR STDERR OPTION...: the show's window comes up with a client area of SIZE
# (WxH) centred on MONITOR (WxH: the monitors' top-left corners are both 0,0), give or take the
# title bar; filling it from its corner when SIZE is MONITOR. The program says STDERR (nothing when empty).
opens_at() {
    local size=$1 monitor=$2 said=$3
    shift 3
    TEST_NAME="$*"
    SCREEN_WIDTH=${monitor%x*} SCREEN_HEIGHT=${monitor#*x}
    start_program "$program" --no-sound "$@"
    until_ok 20 find_window || fail "no window titled Lumiroll? appeared"
    until_ok 5 has_client_size "$size" || fail "the client area is $(client_size), expected $size"
    if [ "$size" = "$monitor" ]; then
        [ "$(window_info 'Absolute upper-left X'),$(window_info 'Absolute upper-left Y')" = "0,0" ] ||
            fail "the fullscreen window is not at the monitor's corner"
    else
        expect_centred
    fi
    [ "$(cat "$WORK/program.stderr")" = "$said" ] || fail "the program said: $(cat "$WORK/program.stderr")"
    stop "$PROGRAM_PID"
    PROGRAM_PID=""
}

opens_at 320x240 1024x768 "" --display 0
opens_at 320x240 800x600 "" --display 1
opens_at 640x480 800x600 "" --display 1 --scale 2
opens_at 1024x768 1024x768 "" --fullscreen
opens_at 320x240 1024x768 "lumiroll: there is no monitor 5 (2 found); opening on monitor 0" --display 5
echo "ok"
