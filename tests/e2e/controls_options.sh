#!/usr/bin/env bash
# controls_options.sh PROGRAM CAPTURE: --start-at begins the show at a time, as the capture
# tool has it there; --exit-at-end ends it with status 0 at 118000 ms; --loop starts it over
# from 0 there and goes on; --loop with --exit-at-end is refused.
source "$(dirname "$0")/lib.sh"
program=$1 capture=$2

"$capture" --frames "$WORK/frames" --select 6120 --duration 102000 --quiet ||
    fail "the capture tool could not render the frames"
end_frame="$WORK/frames/frame_006120.png"
matches() {
    screenshot "$WORK/shot.png" && [ "$(compare -metric AE "$WORK/shot.png" "$1" null: 2>&1)" = 0 ]
}

status=0
"$program" --loop --exit-at-end >"$WORK/refused.stdout" 2>"$WORK/refused.stderr" || status=$?
[ "$status" = 2 ] || fail "--loop with --exit-at-end: status $status, expected 2"
[ "$(wc -l <"$WORK/refused.stderr")" = 1 ] || fail "--loop with --exit-at-end: $(cat "$WORK/refused.stderr")"

start_x 24

# At 115000 ms the end picture is held: exactly the capture's frame at 102000 ms.
start_program "$program" --no-sound --start-at 115000 --exit-at-end
wait_window
until_ok 2 matches "$end_frame" || fail "--start-at 115000 does not show the held end picture"
expect_exit 0 10
find_window && fail "the window is still there"

# Started over at 118000 ms: the title fades in from black, which the end picture never does.
start_program "$program" --no-sound --start-at 117000 --loop
wait_window
dark() {
    screenshot "$WORK/shot.png" && [ "$(convert "$WORK/shot.png" -format '%[fx:mean<0.1]' info:)" = 1 ]
}
until_ok 2 matches "$end_frame" || fail "--start-at 117000 does not show the end picture"
until_ok 5 dark || fail "--loop did not start the show over"
sleep 1
running || fail "the looping show ended"
xdotool key Escape
expect_exit 0
echo "ok"
