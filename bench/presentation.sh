#!/usr/bin/env bash
# presentation.sh PROGRAM [RUNS]: measured runs of the Linux program under Xvfb (not a test:
# nothing passes or fails). Each case plays the first 5 s of the show with --stats --no-sound,
# RUNS times (3), through each presentation path: the converters (the default on Xvfb) and the
# accelerated renderer asked for by name (SDL_RENDER_DRIVER=opengl, Mesa's software GL here).
# Prints every --stats line, then the medians: frames a second, processor time per frame, and
# the share of one core they make. The show draws the title over the stars meanwhile, so what
# differs between the paths and the sizes is the presentation's own cost. The machine may be
# shared: each line says how long the program waited for a processor meanwhile; the X server's
# own work (copying the frame to the screen) counts in no line.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ "${1:-}" = --screen ]; then
    # --screen WxH PROGRAM RUNS CASE...: the cases on one screen of that size, each CASE
    # "name:options". One X server per screen size, so this part runs as a process of its own.
    size=$2 program=$3 runs=$4
    shift 4
    source "$here/../tests/shell/x11.sh"
    start_screen 24 "$size"
    start_window_manager
    for case in "$@"; do
        read -r -a options <<<"${case#*:}"
        for path in software accelerated; do
            renderer=(env -u SDL_RENDER_DRIVER)
            [ "$path" = accelerated ] && renderer=(env SDL_RENDER_DRIVER=opengl)
            for run in $(seq "$runs"); do
                start_program "${renderer[@]}" "$program" --stats --no-sound "${options[@]}"
                until_ok 20 find_window || fail "no window"
                until_ok 10 focus_window || fail "the window did not take the focus"
                # How long the program was ready to run but waited for a processor.
                waited=$(awk '{ print $2 }' "/proc/$PROGRAM_PID/schedstat")
                sleep 5
                waited=$(( ($(awk '{ print $2 }' "/proc/$PROGRAM_PID/schedstat") - waited) / 1000000 ))
                xdotool key Escape
                expect_exit 0
                echo "${case%%:*} $path $run: $(cat "$WORK/program.stdout") (waited $waited ms for a processor)"
            done
        done
    done
    exit 0
fi

program=$(realpath "$1") runs=${2:-3}
lines=$(mktemp)
trap 'rm -f "$lines"' EXIT
# A 4x window with its frame fits on a 1920 x 1080 screen.
bash "$0" --screen 1920x1080 "$program" "$runs" "window-1x:" "window-4x:--scale 4" \
    "fullscreen-1920x1080:--fullscreen" | tee -a "$lines"
bash "$0" --screen 3840x2160 "$program" "$runs" "fullscreen-3840x2160:--fullscreen" | tee -a "$lines"

echo
echo "Medians of $runs runs of 5 s (processor time: the whole program, per presented frame)"
printf '%-22s %-12s %10s %12s %12s\n' case path frames/s ms/frame "core share"
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for case in window-1x window-4x fullscreen-1920x1080 fullscreen-3840x2160; do
    for path in software accelerated; do
        selected=$(grep "^$case $path " "$lines" || true)
        [ -n "$selected" ] || continue
        fps=$(sed -n 's/.* \([0-9.]*\) frames\/s on average.*/\1/p' <<<"$selected")
        ms=$(sed -n 's/.* \([0-9.]*\) ms of processor time per frame.*/\1/p' <<<"$selected")
        share=$(paste -d ' ' <(echo "$fps") <(echo "$ms") | awk '{ printf "%.3f\n", $1 * $2 / 1000 }' | median)
        fps=$(median <<<"$fps")
        ms=$(median <<<"$ms")
        printf '%-22s %-12s %10s %12s %12s\n' "$case" "$path" "$fps" "$ms" "$share"
    done
done
