#!/usr/bin/env bash
# zoom_and_resize.sh PROGRAM: the keys 2, 4 and 1 make the client area 640 x 480, 1280 x 960
# and 320 x 240, centred; other keys do nothing; after resizing with the frame the picture fills
# the new client area; a minimised window keeps the show running; a maximised window zooms
# too; Esc still ends it with 0.
source "$(dirname "$0")/lib.sh"

# Maximised, and placed: the window manager moves the window after it resizes it.
maximised() {
    [ "$(window_info Width)" = 1600 ] && [ "$(window_info 'Absolute upper-left X')" = 0 ]
}

start_x 24
start_program "$1"
wait_window
for factor in 2 4 1; do
    xdotool key "$factor"
    expect_client_size "$((320 * factor))x$((240 * factor))"
    expect_centred
done

xdotool key a 3 Return x
sleep 0.5
running || fail "another key ended the show"
[ "$(client_size)" = 320x240 ] || fail "another key changed the client area to $(client_size)"

xdotool windowsize "$WINDOW" 500 300
expect_client_size 500x300
until_ok 5 shows_show 500x300 || fail "the frame does not fill the resized client area"

xdotool windowminimize "$WINDOW"
expect_map_state IsUnMapped
sleep 1
running || fail "the show ended while minimised"
wmctrl -i -a "$WINDOW"
expect_map_state IsViewable
until_ok 5 shows_show 500x300 || fail "no frame after restoring"

until_ok 10 focus_window || fail "the window did not take the focus"
wmctrl -i -r "$WINDOW" -b add,maximized_vert,maximized_horz
until_ok 10 maximised || fail "the window was not maximised: $(client_size)"
xdotool key 2
expect_client_size 640x480
expect_centred

xdotool key Escape
expect_exit 0
echo "ok"
