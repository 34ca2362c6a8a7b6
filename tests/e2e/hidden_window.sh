#!/usr/bin/env bash
# hidden_window.sh PROGRAM: minimised, the program draws nothing and sleeps (under 2% of one
# core over 3 s); shown again, it is at the show time the clock says. The time is read from the
# screenshots F12 saves, which are named after the show's millisecond.
source "$(dirname "$0")/lib.sh"
require getconf:libc-bin

start_x 24
cd "$WORK"
start_program "$1" --no-sound
wait_window
sleep 1

saved_more_than() {
    [ "$(ls lumiroll-*.png 2>/dev/null | wc -l)" -gt "$1" ]
}
# show_ms: presses F12 and prints the show's millisecond that the new screenshot is named after.
show_ms() {
    local before
    before=$(ls lumiroll-*.png 2>/dev/null | wc -l)
    xdotool key F12
    until_ok 5 saved_more_than "$before" || fail "F12 saved nothing"
    ls -t lumiroll-*.png | head -n 1 | sed 's/^lumiroll-0*\([0-9]\)/\1/; s/\.png$//'
}
# processor_ticks: user and system time of the program, in clock ticks.
processor_ticks() {
    awk '{ print $14 + $15 }' "/proc/$PROGRAM_PID/stat"
}

wall_before=$(date +%s.%N)
ms_before=$(show_ms)
xdotool windowminimize "$WINDOW"
expect_map_state IsUnMapped
sleep 0.5
ticks=$(processor_ticks)
sleep 3
ticks=$(($(processor_ticks) - ticks))
# 2% of 3 s
[ "$ticks" -le $(($(getconf CLK_TCK) * 6 / 100)) ] || fail "minimised, it took $ticks clock ticks in 3 s"

xdotool windowactivate "$WINDOW"
expect_map_state IsViewable
until_ok 10 focus_window || fail "the window did not take the focus again"
wall_after=$(date +%s.%N)
ms_after=$(show_ms)
drift=$(awk -v shown="$((ms_after - ms_before))" -v passed="$(echo "$wall_after - $wall_before" | bc)" \
    'BEGIN { d = shown - passed * 1000; printf "%d", d < 0 ? -d : d }')
[ "$drift" -le 300 ] || fail "shown again at $ms_after ms, $drift ms off the clock (at $ms_before ms before)"
running || fail "the show ended"
xdotool key Escape
expect_exit 0
echo "ok"
