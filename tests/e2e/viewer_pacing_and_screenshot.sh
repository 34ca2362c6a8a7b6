#!/usr/bin/env bash
# viewer_pacing_and_screenshot.sh PROGRAM TITLE_PICTURE: by default about 5 s of the show
# present 57 to 61 frames a second by the --stats line; --max-fps 0 presents far more. F12
# during the title writes lumiroll-MMMMMM.png in the program's current directory and prints its
# name: the frame exactly, the title's pixels as they are in the picture, named after the
# show's millisecond. A screenshot that cannot be written costs one line, and the show goes on.
source "$(dirname "$0")/lib.sh"
program=$1 title=$2

# frame_rate: the mean frame rate of the --stats line.
frame_rate() {
    sed -n 's/.* frames presented, \([0-9.]*\) frames\/s on average,.*/\1/p' "$WORK/program.stdout"
}

# capped_rate: the last run's rate is 57 to 61 frames a second; more than 61 fails at once.
capped_rate() {
    rate=$(frame_rate)
    [ "$(echo "$rate <= 61" | bc)" = 1 ] || fail "$rate frames/s by default, more than 61"
    [ "$(echo "$rate >= 57" | bc)" = 1 ]
}

start_x 24
mkdir "$WORK/shots"
cd "$WORK/shots"
start_program "$program" --stats --no-sound
wait_window
# The title is held at full brightness from 3 s to 8.5 s of the show.
wait_until 4
xdotool key F12
named() { grep -q '^lumiroll-[0-9]*\.png$' "$WORK/program.stdout"; }
until_ok 5 named || fail "F12 printed no file name"
name=$(head -n 1 "$WORK/program.stdout")
ms=$((10#$(sed 's/lumiroll-\([0-9]*\)\.png/\1/' <<<"$name")))
[[ $name =~ ^lumiroll-[0-9]{6,}\.png$ ]] || fail "$name: the millisecond is given in fewer than six digits"
[ "$ms" -ge 3000 ] && [ "$ms" -le 8500 ] || fail "$name: not a millisecond of the title at full brightness"
[ "$(ls)" = "$name" ] || fail "the current directory holds $(ls | tr '\n' ' '), not $name alone"
[ "$(identify -format '%m %wx%h' "$name")" = "PNG 320x240" ] || fail "$name is $(identify -format '%m %wx%h' "$name")"
matches_picture "$name" "$title" || fail "$name: $DIFFERING pixels of the title differ"

wait_until 6
xdotool key Escape
expect_exit 0
[ "$(wc -l <"$WORK/program.stdout")" -eq 2 ] || fail "expected the file name and the --stats line"
grep -q "presentation: software (the converter to RGB888), capped at 60 frames/s" "$WORK/program.stdout" ||
    fail "--stats names another path or pacing: $(tail -n 1 "$WORK/program.stdout")"
echo "default: $(tail -n 1 "$WORK/program.stdout")"
# Frames more than a period late are not made up, and on a busy machine the program may wait
# a tenth of a second for a processor now and then: a slow run is measured again, twice at most.
for run in 2 3; do
    capped_rate && break
    start_program "$program" --stats --no-sound
    wait_window
    sleep 5
    xdotool key Escape
    expect_exit 0
    echo "default, run $run: $(cat "$WORK/program.stdout")"
done
capped_rate || fail "$rate frames/s by default in the third run, not 57 to 61"

# A current directory that is gone: the screenshot cannot be written.
mkdir "$WORK/gone"
cd "$WORK/gone"
start_program "$program" --stats --no-sound --max-fps 0
cd "$WORK"
rmdir "$WORK/gone"
wait_window
xdotool key F12
said() { [ -s "$WORK/program.stderr" ]; }
until_ok 5 said || fail "a failed screenshot said nothing"
sleep 0.5
running || fail "the show ended after a failed screenshot"
[ "$(wc -l <"$WORK/program.stderr")" -eq 1 ] && grep -q "cannot write lumiroll-[0-9]*\.png" "$WORK/program.stderr" ||
    fail "a failed screenshot said: $(cat "$WORK/program.stderr")"
wait_until 5
xdotool key Escape
expect_exit 0
[ "$(wc -l <"$WORK/program.stdout")" -eq 1 ] || fail "expected only the --stats line"
rate=$(frame_rate)
[ "$(echo "$rate > 120" | bc)" = 1 ] || fail "$rate frames/s with --max-fps 0"
grep -q "presentation: software (the converter to RGB888)$" "$WORK/program.stdout" ||
    fail "--stats with --max-fps 0: $(cat "$WORK/program.stdout")"
echo "--max-fps 0: $(cat "$WORK/program.stdout")"
echo "ok"
