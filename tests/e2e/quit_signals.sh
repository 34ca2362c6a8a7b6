#!/usr/bin/env bash
# quit_signals.sh PROGRAM PROBE: SIGINT, SIGTERM and SIGHUP mid-show end the program the way Esc
# does, and then by that signal: the shell sees 128 + its number, and nothing is said (built
# with the sanitizers: no report either). The probe is the same program telling when its sound
# device opens and closes: the device is closed before the end, which a plain death by the
# signal would never show.
source "$(dirname "$0")/lib.sh"
program=$1 probe=$2
# A sound device on any machine: SDL's dummy driver plays into nothing, in time.
export SDL_AUDIODRIVER=dummy

# ends_by SIGNAL STATUS COMMAND...: the show, sent SIGNAL after a second, ends with STATUS
# saying nothing, its window gone.
ends_by() {
    local signal=$1 status=$2
    shift 2
    TEST_NAME="SIG$signal to $(basename "$1")"
    start_program "$@"
    wait_window
    sleep 1
    running || fail "the show ended by itself"
    kill -s "$signal" "$PROGRAM_PID"
    expect_exit "$status" 5
    [ ! -s "$WORK/program.stderr" ] || fail "the program said: $(head -c 4000 "$WORK/program.stderr")"
    find_window && fail "the window is still there"
    return 0
}

start_x 24
for case in INT:130 TERM:143 HUP:129; do
    ends_by "${case%:*}" "${case#*:}" "$probe"
    [ "$(cat "$WORK/program.stdout")" = "$(printf 'sound device: %s\n' open close)" ] ||
        fail "the sound device was not opened and closed once: $(cat "$WORK/program.stdout")"
done
ends_by INT 130 "$program"
echo "ok"
