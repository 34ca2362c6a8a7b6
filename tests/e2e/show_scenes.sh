#!/usr/bin/env bash
# show_scenes.sh PROGRAM END_PICTURE: the whole show plays in its window on a 24-bit screen.
# Screenshots at a few show times each show the scene the timeline puts there; at 101 s the
# held end picture is exactly END_PICTURE; Esc then ends the show with status 0. The
# screenshots are kept in SHOTS_DIR for people to look at.
source "$(dirname "$0")/lib.sh"
program=$1 end_picture=$2 shots=$3
mkdir -p "$shots"

start_x 24
start_program "$program"
started=$(date +%s.%N)
wait_window

# at SECONDS: sleeps until that long after the program started (show time 0 is a moment later).
at() {
    sleep "$(echo "$1 - ($(date +%s.%N) - $started)" | bc)"
    screenshot "$WORK/at-$1.png" || { sleep 0.2; screenshot "$WORK/at-$1.png"; }
    SHOT="$WORK/at-$1.png"
    cp "$SHOT" "$shots/"
}
# measure FX-EXPRESSION: ImageMagick's value of the expression over the last screenshot.
measure() {
    convert "$SHOT" -format "%[fx:$1]" info:
}
# share FX-CONDITION: the fraction of the last screenshot's pixels meeting the condition.
share() {
    convert "$SHOT" -fx "$1" -format '%[fx:mean]' info:
}
check() {
    [ "$(echo "$1" | bc -l)" = 1 ] || fail "at $2 s: $3 ($1)"
}

# The program's resident memory, in kB.
resident() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$PROGRAM_PID/status"
}

at 5
check "$(measure mean) < 0.2" 5 "the title fades over a dark starfield"
convert "$SHOT" -crop 320x60+0+50 "$WORK/title-band.png"
check "$(convert "$WORK/title-band.png" -format '%[fx:mean]' info:) > 0.1" 5 "the title's lettering"

at 20
early_memory=$(resident)
convert "$SHOT" -crop 320x60+0+180 "$WORK/ground.png"
check "$(convert "$WORK/ground.png" -format '%[fx:mean.b]' info:) > 0.4" 20 "blue terrain below"
check "$(convert "$WORK/ground.png" -format '%[fx:mean.b - 2 * mean.r]' info:) > 0" 20 "terrain blue, not red"

at 45
check "$(measure mean) > 0.02" 45 "one of the medley's effects"

at 70
check "$(share 'r>0.7&&g<0.3&&b<0.3') > 0.01" 70 "a red copper bar"
check "$(measure 'maxima.r > 0.9 && maxima.g > 0.9 && maxima.b > 0.9')" 70 "bright bars and lettering"

at 90
check "$(share 'b>0.5&&r<0.35') > 0.003" 90 "the blue dots of the logo"

# The end picture is whole from 100 s of show time; a start-up slowed by a busy machine puts
# show time a little behind, so the picture is looked at again until it is there.
end_picture_held() {
    screenshot "$WORK/end.png" && DIFFERING=$(compare -metric AE "$WORK/end.png" "$end_picture" null: 2>&1)
    [ "${DIFFERING:-}" = 0 ]
}
DIFFERING=""
at 101
until_ok 6 end_picture_held || fail "at 101 s: the end picture, held exactly ($DIFFERING pixels differ)"
cp "$WORK/end.png" "$shots/at-101.png"

# Everything is allocated before the show starts: no growth from frame to frame.
grown=$(($(resident) - early_memory))
echo "resident memory grew by $grown kB between 20 s and 101 s"
[ "$grown" -lt 2048 ] || fail "resident memory grew by $grown kB during the show"

xdotool key Escape
expect_exit 0
echo "ok"
