#!/usr/bin/env bash
# sound_lost.sh PROGRAM PROBE: the sound device going away mid-show (the probe's, 2 s after it
# opened) leaves the show running with one line said; the default device is opened afresh, and
# Esc ends the show as ever. With --no-sound no device is opened and nothing is said.
source "$(dirname "$0")/lib.sh"
probe=$2
export SDL_AUDIODRIVER=dummy
export LUMIROLL_PROBE_LOSE_AT_MS=2000

start_x 24
start_program "$probe"
wait_window
said() {
    grep -q 'sound device went away' "$WORK/program.stderr"
}
until_ok 10 said || fail "the lost device was not told"
reopened() {
    [ "$(grep -c 'sound device: open' "$WORK/program.stdout")" = 2 ]
}
until_ok 5 reopened || fail "no device opened again: $(cat "$WORK/program.stdout")"
# The show goes on: the stars move.
screenshot "$WORK/before.png"
sleep 0.5
screenshot "$WORK/after.png"
[ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" != 0 ] || fail "the picture stands still"
sleep 2
xdotool key Escape
expect_exit 0
[ "$(cat "$WORK/program.stdout")" = "$(printf 'sound device: %s\n' open close open close)" ] ||
    fail "the devices did not open and close in turn: $(cat "$WORK/program.stdout")"
[ "$(wc -l <"$WORK/program.stderr")" = 1 ] || fail "more than one line: $(cat "$WORK/program.stderr")"

TEST_NAME=--no-sound
LUMIROLL_PROBE_LOSE_AT_MS=0 start_program "$probe" --no-sound
wait_window
sleep 1
xdotool key Escape
expect_exit 0
[ ! -s "$WORK/program.stdout" ] && [ ! -s "$WORK/program.stderr" ] ||
    fail "something was opened or said: $(cat "$WORK/program.stdout" "$WORK/program.stderr")"
echo "ok"
