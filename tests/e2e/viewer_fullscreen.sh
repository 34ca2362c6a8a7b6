#!/usr/bin/env bash
# viewer_fullscreen.sh PROGRAM CURSOR_PROBE TITLE_PICTURE PATH: fullscreen on a 1920 x 1080
# screen, through the presentation path whose --stats name begins with PATH ("software", or
# "accelerated" with SDL_RENDER_DRIVER set). --fullscreen covers the screen with the cursor
# hidden; during the title the picture is 1440 x 1080, centred between black bars, each screen
# pixel the frame pixel under it. F11 and Alt+Enter go back to the window at its old size and
# place, with the cursor, and to fullscreen again; Esc still quits. With --integer-scale the
# picture is 1280 x 960 at (320, 60), every frame pixel a 4 x 4 block.
source "$(dirname "$0")/lib.sh"
program=$1 cursor_probe=$2 title=$3 path=$4

# The cursor the server shows where the pointer is: "WxH N", N the pixels not transparent.
cursor_hidden() {
    CURSOR=$("$cursor_probe") && [ "${CURSOR#* }" = 0 ]
}
cursor_shown() {
    CURSOR=$("$cursor_probe") && [ "${CURSOR#* }" -gt 0 ]
}

# covers_screen: the client area is the whole screen.
covers_screen() {
    [ "$(client_size)" = 1920x1080 ] && [ "$(window_info 'Absolute upper-left X')" = 0 ] &&
        [ "$(window_info 'Absolute upper-left Y')" = 0 ]
}
expect_fullscreen() {
    until_ok 10 covers_screen || fail "$1: the window does not cover the screen: $(client_size)"
    until_ok 5 cursor_hidden || fail "$1: the cursor is shown: $CURSOR"
}

place() {
    echo "$(window_info 'Absolute upper-left X'),$(window_info 'Absolute upper-left Y') $(client_size)"
}
expect_cursor_over_window() {
    xdotool mousemove --window "$WINDOW" 10 10
    until_ok 5 cursor_shown || fail "$1: no cursor over the window: $CURSOR"
}
# expect_window PLACE WHAT: back in a window at "X,Y WxH", the cursor shown over it.
expect_window() {
    local at=$1
    has_place() { [ "$(place)" = "$at" ]; }
    until_ok 10 has_place || fail "$2: the window came back at $(place), not at $at"
    expect_cursor_over_window "$2"
}

# shows_letterboxed X Y WIDTH HEIGHT [title]: a screenshot, black everywhere but that rectangle,
# which shows a picture; with "title", sampled at the centre of each frame pixel's area, the
# title exactly.
shows_letterboxed() {
    local x=$1 y=$2 width=$3 height=$4 shot=$WORK/screen.png
    screenshot "$shot" || { MISMATCH="no screenshot"; return 1; }
    [ "$(convert "$shot" -fill black -draw "rectangle $x,$y $((x + width - 1)),$((y + height - 1))" -format '%[max]' info:)" = 0 ] ||
        { MISMATCH="the bars are not black"; return 1; }
    convert "$shot" -crop "${width}x${height}+$x+$y" +repage -sample 320x240 "$WORK/sampled.png"
    [ "$(convert "$WORK/sampled.png" -format '%[fx:mean > 0.01]' info:)" = 1 ] || { MISMATCH="no picture"; return 1; }
    [ "${5:-}" != title ] || matches_picture "$WORK/sampled.png" "$title" ||
        { MISMATCH="$DIFFERING pixels of the title differ"; return 1; }
}

start_x 24 1920x1080
# The title is held at full brightness from 3 s to 8.5 s of the show.
start_program "$program" --fullscreen --no-sound --stats
wait_window
expect_fullscreen "--fullscreen"
wait_until 3.5
# Looked at again while the title is held, should a busy machine have slowed the start.
until_ok 4 shows_letterboxed 240 0 1440 1080 title || fail "--fullscreen: $MISMATCH"

xdotool key F11
expect_client_size 320x240
expect_centred
expect_cursor_over_window "F11 from --fullscreen"
# Somewhere else at another size, then fullscreen and back by either key.
xdotool key 2
expect_client_size 640x480
expect_centred
centred_at=$(place)
xdotool windowmove "$WINDOW" 100 150
moved() { [ "$(place)" != "$centred_at" ]; }
until_ok 10 moved || fail "the window manager did not move the window"
before=$(place)
for keys in alt+Return F11; do
    xdotool key "$keys"
    expect_fullscreen "$keys"
    until_ok 5 shows_letterboxed 240 0 1440 1080 || fail "$keys: $MISMATCH"
    xdotool key "$keys"
    expect_window "$before" "$keys again"
done
xdotool key F11
expect_fullscreen "F11 from the window"
xdotool key Escape
expect_exit 0
grep -q "presentation: $path" "$WORK/program.stdout" || fail "not the $path path: $(cat "$WORK/program.stdout")"

start_program "$program" --fullscreen --integer-scale --no-sound
wait_window
expect_fullscreen "--fullscreen --integer-scale"
wait_until 3.5
until_ok 4 shows_letterboxed 320 60 1280 960 title || fail "--integer-scale: $MISMATCH"
convert "$WORK/screen.png" -crop 1280x960+320+60 +repage "$WORK/picture.png"
convert "$WORK/sampled.png" -scale 1280x960 "$WORK/blocks.png"
differing=$(compare -metric AE "$WORK/picture.png" "$WORK/blocks.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "--integer-scale: $differing screen pixels differ from the 4 x 4 block they lie in"
xdotool key Escape
expect_exit 0
echo "ok"
