#!/usr/bin/env bash
# controls_keys.sh PROGRAM CAPTURE: the viewer's keys through the keyboard on a 24-bit screen.
# Space pauses: the picture stands still. Paused, Home, Right and Page Down move the show to
# 0, 5000 and 14000 ms, points of the 60 fps frame clock, where the picture is exactly the
# capture tool's frame. F1 lays the list of keys over it until the next key. Page Down on to
# the end scene and Right to 102000 ms give the held end picture, which stays once Space lets
# the show go on. Esc then ends it with status 0.
source "$(dirname "$0")/lib.sh"
program=$1 capture=$2

# The frames to compare with: 0, 5000, 14000 and 102000 ms at 60 fps.
"$capture" --frames "$WORK/frames" --select 0,300,840,6120 --duration 102000 --quiet ||
    fail "the capture tool could not render the frames"
frame() { echo "$WORK/frames/frame_$(printf %06d "$1").png"; }

# matches FILE: the window shows exactly that picture.
matches() {
    screenshot "$WORK/shot.png" && [ "$(compare -metric AE "$WORK/shot.png" "$1" null: 2>&1)" = 0 ]
}
# expect_frame K WHAT: the window comes to show capture frame K exactly (the time label of the
# last key goes after 1.5 s).
expect_frame() {
    until_ok 8 matches "$(frame "$1")" ||
        fail "$2: the window does not show capture frame $1 ($(compare -metric AE "$WORK/shot.png" "$(frame "$1")" null: 2>&1) pixels differ)"
}
# still SECONDS: two screenshots that far apart are the same.
still() {
    screenshot "$WORK/before.png" && sleep "$1" && screenshot "$WORK/after.png" &&
        [ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" = 0 ]
}

start_x 24
start_program "$program" --no-sound
wait_window
sleep 1
still 0.5 && fail "the show does not move before the pause"
xdotool key space
until_ok 5 still 2 || fail "Space did not pause the show"

xdotool key Home
expect_frame 0 "Home"
xdotool key Right
expect_frame 300 "Right from 0 ms"
xdotool key Next  # Page Down
expect_frame 840 "Page Down from 5000 ms"

xdotool key F1
list_shown() {
    screenshot "$WORK/shot.png" &&
        [ "$(compare -metric AE "$WORK/shot.png" "$(frame 840)" null: 2>&1)" -gt 1000 ] &&
        [ "$(convert "$WORK/shot.png" -fx 'abs(r-0.941)<0.003&&abs(g-0.941)<0.003&&abs(b-0.941)<0.003' -format '%[fx:mean>0.02]' info:)" = 1 ]
}
until_ok 5 list_shown || fail "F1 did not show the list of keys"
xdotool key x
expect_frame 840 "a key after F1 (the list hidden, still paused)"
running || fail "the key that hid the list ended the show"

for _ in $(seq 9); do xdotool key Next; sleep 0.1; done  # on to the end scene, 97000 ms
xdotool key Right
expect_frame 6120 "Right from 97000 ms, the end picture"
xdotool key space
sleep 2
expect_frame 6120 "the end picture held after going on"
still 0.3 || fail "the held end picture changes"

xdotool key Escape
expect_exit 0
echo "ok"
