#!/usr/bin/env bash
# viewer_options.sh PROGRAM VERSION: the command line. --help and --version work without a
# display. Every kind of bad option ends the program with status 2 and one line naming the
# option, before it connects to the X server or opens a sound device. --no-sound opens none,
# while the show without it plays into SDL's disk audio device. --scale 3 opens a 960 x 720
# client area, centred; --scale 8 is lowered to the largest zoom whose window fits the screen,
# with one line saying so.
source "$(dirname "$0")/lib.sh"
program=$1 version=$2

# run_alone OPTION...: the program with no display and no other environment, in WORK/alone.*.
run_alone() {
    status=0
    env -i PATH="$PATH" timeout 10 "$program" "$@" >"$WORK/alone.stdout" 2>"$WORK/alone.stderr" || status=$?
}

for option in --help -h; do
    run_alone "$option"
    [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
    [ "$(head -n 1 "$WORK/alone.stdout")" = "Usage: lumiroll [OPTION]..." ] || fail "$option printed: $(cat "$WORK/alone.stdout")"
    for word in --fullscreen --window --scale --integer-scale --no-sound --max-fps --display --stats F11 F12; do
        grep -q -- "$word" "$WORK/alone.stdout" || fail "$option does not mention $word"
    done
    [ ! -s "$WORK/alone.stderr" ] || fail "$option wrote to standard error: $(cat "$WORK/alone.stderr")"
done
run_alone --version
[ "$status" -eq 0 ] || fail "--version: exit status $status, expected 0"
[ "$(cat "$WORK/alone.stdout")" = "Lumiroll? $version" ] || fail "--version printed: $(cat "$WORK/alone.stdout")"
[ ! -s "$WORK/alone.stderr" ] || fail "--version wrote to standard error: $(cat "$WORK/alone.stderr")"

# The X server logs each client with its process id, so a program that never connected is seen
# not to have; the disk audio driver would leave its file behind.
XVFB_OPTIONS=(-audit 4)
start_x 24
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/sound.raw"
connected() {
    grep -q "client [0-9]* connected .*pid=$1 )" "$WORK/xvfb.log"
}

# Each line: the arguments, then after "|" what the error line must name.
bad_cases=(
    "--bogus | '--bogus'"
    "-x | '-x'"
    "show.mod | 'show.mod'"
    "--scale | --scale"
    "--scale three | --scale"
    "--scale 0 | --scale"
    "--scale 9 | --scale"
    "--scale= | --scale"
    "--max-fps 1001 | --max-fps"
    "--max-fps -1 | --max-fps"
    "--max-fps 60.5 | --max-fps"
    "--display 1x | --display"
    "--fullscreen=yes | --fullscreen"
    "--fullscreen --no-sound --scale 2 --stats --max-fps=2000 | --max-fps"
)
for case in "${bad_cases[@]}"; do
    read -r -a arguments <<<"${case%%|*}"
    named=${case#*| }
    TEST_NAME="bad option: ${case%% |*}"
    start_program "$program" "${arguments[@]}"
    pid=$PROGRAM_PID
    expect_exit 2
    [ ! -s "$WORK/program.stdout" ] || fail "printed on standard output: $(cat "$WORK/program.stdout")"
    [ "$(wc -l <"$WORK/program.stderr")" -eq 1 ] || fail "not one line on standard error"
    grep -q -F -- "$named" "$WORK/program.stderr" || fail "the error line does not name $named"
    grep -q -F -- "--help" "$WORK/program.stderr" || fail "the error line does not point to --help"
    ! connected "$pid" || fail "the program connected to the X server"
    [ ! -e "$SDL_DISKAUDIOFILE" ] || fail "the program opened a sound device"
done
TEST_NAME=""

# sound_bytes: the size of what the disk audio device wrote so far.
sound_bytes() {
    stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0
}

start_program "$program" --no-sound --scale 3
wait_window
connected "$PROGRAM_PID" || fail "the X server's log does not show the program connecting"
expect_client_size 960x720
expect_centred
sleep 1
[ ! -e "$SDL_DISKAUDIOFILE" ] || fail "--no-sound opened a sound device"
xdotool key Escape
expect_exit 0
[ ! -s "$WORK/program.stdout" ] && [ ! -s "$WORK/program.stderr" ] || fail "--scale 3 printed: $(cat "$WORK"/program.std*)"

# 5x would just fill a 1600 x 1200 work area, leaving the caption and frame off the screen.
start_program "$program" --scale 8
wait_window
expect_client_size 1280x960
expect_centred
before=$(sound_bytes)
[ "$before" -gt 0 ] || fail "without --no-sound no sound was played"
sleep 1
[ "$(sound_bytes)" -gt "$before" ] || fail "the music stopped: the sound file stays at $before bytes"
xdotool key Escape
expect_exit 0
# SDL's disk driver announces itself on standard error; the program's own line is the other.
grep -v "^CRITICAL:" "$WORK/program.stderr" >"$WORK/own.stderr" || true
[ "$(wc -l <"$WORK/own.stderr")" -eq 1 ] && grep -q "zooming 4x instead" "$WORK/own.stderr" ||
    fail "--scale 8 on a 1600 x 1200 screen said: $(cat "$WORK/own.stderr")"
echo "ok"
