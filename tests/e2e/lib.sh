# Shared by the end-to-end tests: the program under test on a private X screen managed by
# openbox (tests/shell/x11.sh), and ways to look at its window.
source "$(dirname "${BASH_SOURCE[0]}")/../shell/x11.sh"
require openbox:openbox wmctrl:wmctrl xwininfo:x11-utils xprop:x11-utils convert:imagemagick \
    identify:imagemagick compare:imagemagick bc:bc
# For the program built with the sanitizers: SDL's known leak in libdbus is not ours, and
# undefined behaviour ends the program with a report.
export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# start_x DEPTH [WxH]: a screen of WxH (1600 x 1200) and DEPTH bits with openbox managing it;
# its size in SCREEN_WIDTH and SCREEN_HEIGHT.
start_x() {
    local size=${2:-1600x1200}
    start_screen "$1" "$size"
    start_window_manager
    SCREEN_WIDTH=${size%x*}
    SCREEN_HEIGHT=${size#*x}
}

# wait_window: the program's visible window titled "Lumiroll?", in WINDOW, focused.
wait_window() {
    until_ok 20 find_window || fail "no window titled Lumiroll? appeared"
    until_ok 10 focus_window || fail "the window did not take the focus"
}

# window_info FIELD: a field of xwininfo's report on the window, e.g. "Width", "Depth".
window_info() {
    xwininfo -id "$WINDOW" | sed -n "s/^ *$1: *//p"
}

client_size() {
    echo "$(window_info Width)x$(window_info Height)"
}

# centred: the client area's centre is the screen's; the caption above it moves it down a
# little. How far off it is stays in OFF_CENTRE.
centred() {
    local x y
    x=$(($(window_info 'Absolute upper-left X') + $(window_info Width) / 2 - SCREEN_WIDTH / 2))
    y=$(($(window_info 'Absolute upper-left Y') + $(window_info Height) / 2 - SCREEN_HEIGHT / 2))
    OFF_CENTRE="$x, $y"
    [ "$x" -ge -2 ] && [ "$x" -le 2 ] && [ "$y" -ge -2 ] && [ "$y" -le 40 ]
}
expect_centred() {
    until_ok 10 centred || fail "client area not centred: centre off by $OFF_CENTRE"
}

has_client_size() {
    [ "$(client_size)" = "$1" ]
}

# expect_client_size WxH: waits for the window manager to apply a size.
expect_client_size() {
    until_ok 10 has_client_size "$1" || fail "client area $(client_size), expected $1"
}

# expect_map_state STATE: waits for xwininfo's "Map State" to read STATE.
has_map_state() {
    [ "$(window_info 'Map State')" = "$1" ]
}
expect_map_state() {
    until_ok 10 has_map_state "$1" || fail "the window is $(window_info 'Map State'), expected $1"
}

# shows_show WxH: a screenshot of that size in which the show fills the client area. During
# the title and the starfield the picture is mostly black, unlike the root's grey weave.
shows_show() {
    screenshot "$WORK/shot.png"
    [ "$(identify -format %wx%h "$WORK/shot.png")" = "$1" ] &&
        [ "$(convert "$WORK/shot.png" -format '%[fx:mean<0.2]' info:)" = 1 ]
}

# pixels FILE "X Y" ...: one line "R G B" (0 to 255) for each point, read in one pass.
pixels() {
    local file=$1 format="" x y
    shift
    for point in "$@"; do
        read -r x y <<<"$point"
        format+="%[fx:round(255*p{$x,$y}.r)] %[fx:round(255*p{$x,$y}.g)] %[fx:round(255*p{$x,$y}.b)]\n"
    done
    convert "$file" -format "$format" info:
}

# matches_picture FILE PICTURE: FILE, frame-sized, equals PICTURE exactly wherever PICTURE is
# not black (the title scene's stars fill only the picture's black pixels). How many pixels
# differ stays in DIFFERING.
matches_picture() {
    DIFFERING=$(convert "$1" "$2" -compose difference -composite \
        \( "$2" -fill white +opaque black \) -compose multiply -composite \
        -separate -evaluate-sequence max -threshold 0 -format '%[fx:round(mean*w*h)]' info:)
    [ "$DIFFERING" = 0 ]
}

# wait_until SECONDS: sleeps until that long after the program was started.
wait_until() {
    local left
    left=$(echo "$1 - ($(date +%s.%N) - $PROGRAM_STARTED)" | bc)
    [ "$(echo "$left > 0" | bc)" = 0 ] || sleep "$left"
}

# expect_end_with_server SIGNAL PID LINE: the display server PID, sent SIGNAL, takes the program
# with it: status 1 within a second, and one line on standard error that matches LINE (a
# regular expression).
expect_end_with_server() {
    local signal=$1 server=$2 line=$3 gone took
    kill -s "$signal" "$server"
    gone=$(date +%s.%N)
    wait "$server" 2>/dev/null || true
    until_ok 5 ended || fail "the program did not end"
    took=$(echo "$(date +%s.%N) - $gone" | bc)
    expect_exit 1
    [ "$(echo "$took < 1" | bc)" = 1 ] || fail "the program took $took s to end"
    [ "$(wc -l <"$WORK/program.stderr")" = 1 ] && grep -q "$line" "$WORK/program.stderr" ||
        fail "not one line about the server: $(head -c 4000 "$WORK/program.stderr")"
}
