#!/usr/bin/env bash
# colours.sh PROBE DEPTH [PATH]: on a screen of DEPTH bits (24, 16 for 5-6-5, 15 for 5-5-5) the
# test picture comes out in the right colours to the screen's precision, at 1x and stretched to
# 2x with nearest-neighbour sampling; the window carries the 32 x 32 icon it was given. With
# PATH, the presentation path the probe took begins with that word.
source "$(dirname "$0")/lib.sh"
probe=$1 depth=$2 path=${3:-}
case $depth in
    24) bits=(8 8 8) ;;
    16) bits=(5 6 5) ;;
    15) bits=(5 5 5) ;;
    *) fail "unknown depth $depth" ;;
esac
# The picture PresentProbe.cpp shows: eight bands of 40 columns over rows 0 to 199, then a
# one-pixel checkerboard, white where x + y is odd.
bands=(FF0000 00FF00 0000FF FFFFFF 123456 FEDCBA 80C040 070307)
checker() { (( ($1 + $2) & 1 )) && echo FFFFFF || echo 000000; }

# shows_picture FACTOR: takes a screenshot and samples band centres, both sides of every band
# edge, and the checkerboard, each screen pixel against the frame pixel it must come from. The
# first mismatch is left in MISMATCH.
shows_picture() {
    local factor=$1 file="$WORK/zoom$1.png" points=() wants=() x y i
    screenshot "$file" || { MISMATCH="no screenshot"; return 1; }
    for i in "${!bands[@]}"; do
        points+=("$(( (40 * i + 20) * factor )) $(( 100 * factor ))"); wants+=("${bands[i]}")
        if [ "$i" -gt 0 ]; then
            points+=("$(( 40 * i * factor - 1 )) 0"); wants+=("${bands[i - 1]}")
            points+=("$(( 40 * i * factor )) 0"); wants+=("${bands[i]}")
        fi
    done
    for y in $(seq $(( 200 * factor )) $(( 203 * factor ))); do
        for x in $(seq 0 $(( 4 * factor ))) $(( 320 * factor - 1 )); do
            points+=("$x $y"); wants+=("$(checker $(( x / factor )) $(( y / factor )))")
        done
    done
    i=0
    while read -r r g b; do
        local want=$((16#${wants[i]})) got=("$r" "$g" "$b") channel
        for channel in 0 1 2; do
            local shift=$(( 8 - bits[channel] )) wanted=$(( want >> (16 - 8 * channel) & 255 ))
            if [ $(( got[channel] >> shift )) -ne $(( wanted >> shift )) ]; then
                MISMATCH="zoom $factor, pixel ${points[i]}: got $r $g $b, want #${wants[i]} to ${bits[*]} bits"
                return 1
            fi
        done
        i=$((i + 1))
    done < <(pixels "$file" "${points[@]}")
    [ "$i" -eq "${#points[@]}" ] || fail "read $i of ${#points[@]} pixels"
}

start_x "$depth"
start_program "$probe"
wait_window
took_path() { grep -q "^$path" "$WORK/program.stdout"; }
[ -z "$path" ] || until_ok 5 took_path || fail "not the $path path: $(cat "$WORK/program.stdout")"
[ "$(window_info Depth)" = "$depth" ] || fail "window depth $(window_info Depth), expected $depth"
# Width, height, first and last pixel (ARGB) of the icon the probe gives: opaque orange.
icon() { xprop -id "$WINDOW" -notype -f _NET_WM_ICON 32c ' $0 $1 $2 $1025' _NET_WM_ICON; }
has_probe_icon() { [ "$(icon)" = "_NET_WM_ICON 32 32 $((0xFFFF8000)) $((0xFFFF8000))" ]; }
until_ok 5 has_probe_icon || fail "window icon: $(icon)"

for factor in 1 2; do
    xdotool key "$factor"
    expect_client_size "$((320 * factor))x$((240 * factor))"
    # Right after a resize the window may still show a frame of the old size.
    until_ok 5 shows_picture "$factor" || fail "$MISMATCH"
done

xdotool key Escape
expect_exit 0
echo "ok"
