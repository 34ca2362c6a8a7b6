# Shared by the end-to-end tests: a private X server (Xvfb) with a window manager (openbox), the
# program under test started in it, and ways to look at its window. Every step has a deadline,
# and whatever was started is stopped by its process id on the way out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../shell/require.sh"
require Xvfb:xvfb xauth:xauth openbox:openbox wmctrl:wmctrl xdotool:xdotool xwininfo:x11-utils \
    xprop:x11-utils import:imagemagick convert:imagemagick identify:imagemagick bc:bc

WORK=$(mktemp -d)
XVFB_PID=""
WM_PID=""
PROGRAM_PID=""
WINDOW=""

cleanup() {
    local pid
    # Asked first, so that Xvfb removes its lock file and socket; forced if it does not go.
    for pid in $PROGRAM_PID $WM_PID $XVFB_PID; do
        kill -TERM "$pid" 2>/dev/null || continue
        timeout 5 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$WORK"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP

fail() {
    echo "FAIL: $*" >&2
    for log in "$WORK"/*.log "$WORK"/program.std*; do
        [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; cat "$log" >&2; }
    done
    exit 1
}

# until_ok SECONDS COMMAND...: retries COMMAND every 0.1 s until it succeeds or time runs out.
until_ok() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# start_x DEPTH: an Xvfb screen of 1600 x 1200 at DEPTH bits, on a display number the server
# picks for itself (so tests running side by side never collide), with an authorisation
# cookie, and openbox managing it (a real window manager delivers close requests). The root
# shows the grey weave, not black, so a window that was never drawn does not pass for a black
# frame.
start_x() {
    local cookie
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    export XAUTHORITY="$WORK/Xauthority"
    # The server accepts every cookie in its file whatever display the entry names.
    xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>/dev/null
    Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "1600x1200x$1" -retro -nolisten tcp \
        3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    until_ok 20 test -s "$WORK/display" || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")"
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
    unset WAYLAND_DISPLAY
    openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    until_ok 20 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"
}

# start_program PROGRAM: runs it in the background, its output kept apart.
start_program() {
    "$1" >"$WORK/program.stdout" 2>"$WORK/program.stderr" &
    PROGRAM_PID=$!
}

find_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Lumiroll\?$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# wait_window: the program's visible window titled "Lumiroll?", in WINDOW, focused.
wait_window() {
    until_ok 20 find_window || fail "no window titled Lumiroll? appeared"
    until_ok 10 focus_window || fail "the window did not take the focus"
}

focus_window() {
    xdotool windowactivate "$WINDOW" 2>/dev/null
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]
}

# window_info FIELD: a field of xwininfo's report on the window, e.g. "Width", "Depth".
window_info() {
    xwininfo -id "$WINDOW" | sed -n "s/^ *$1: *//p"
}

client_size() {
    echo "$(window_info Width)x$(window_info Height)"
}

# centred: the client area's centre is the screen's (1600 x 1200); the caption above it moves
# it down a little. How far off it is stays in OFF_CENTRE.
centred() {
    local x y
    x=$(($(window_info 'Absolute upper-left X') + $(window_info Width) / 2 - 800))
    y=$(($(window_info 'Absolute upper-left Y') + $(window_info Height) / 2 - 600))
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

running() {
    kill -0 "$PROGRAM_PID" 2>/dev/null
}

ended() {
    ! running
}

# expect_exit STATUS: the program ends within a few seconds with STATUS.
expect_exit() {
    local status=0
    until_ok 10 ended || fail "the program did not end"
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# screenshot FILE: what the window's client area shows, as PNG; fails while the window cannot
# be read (just mapped or resized).
screenshot() {
    import -window "$WINDOW" "png:$1" 2>"$WORK/import.log"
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
