# Shared by the tests that run a program on an X screen of their own (the end-to-end tests of
# the Linux program, the Wine cases of the Windows one): a private Xvfb, optionally managed by
# openbox, the program started in the background, waits with deadlines that end as soon as
# what they wait for is there, screenshots, and on the way out everything started stopped by
# its process id. Sourcing it sets -euo pipefail and makes WORK, a directory that goes with the
# test.
#   TEST_NAME    shown in failure messages, if set
#   on_cleanup   registers a command to run on the way out, before the X server stops
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/require.sh"
require Xvfb:xvfb xauth:xauth xdpyinfo:x11-utils xdotool:xdotool xwd:x11-apps convert:imagemagick

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumiroll-x11.XXXXXX")
XVFB_PID=""
WM_PID=""
PROGRAM_PID=""
WINDOW=""
CLEANUP_COMMANDS=()

on_cleanup() {
    CLEANUP_COMMANDS+=("$*")
}

# stop PID: asked first, so that Xvfb removes its lock file and socket; forced if it does not go.
stop() {
    kill -TERM "$1" 2>/dev/null || return 0
    timeout 5 tail --pid="$1" -f /dev/null 2>/dev/null || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cleanup() {
    local command
    [ -n "$PROGRAM_PID" ] && stop "$PROGRAM_PID"
    for command in "${CLEANUP_COMMANDS[@]}"; do eval "$command" || true; done
    [ -n "$WM_PID" ] && stop "$WM_PID"
    [ -n "$XVFB_PID" ] && stop "$XVFB_PID"
    rm -rf "$WORK"
}
trap cleanup EXIT
trap "exit 1" INT TERM HUP

# fail MESSAGE: ends the test, showing the logs of everything it started.
fail() {
    local log
    echo "FAIL${TEST_NAME:+ ($TEST_NAME)}: $*" >&2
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

# A display number whose lock file and abstract socket are both free. Clients try the abstract
# socket first, and it may belong to an X server that another sandbox on this machine runs.
free_display_number() {
    local candidate
    for _ in $(seq 50); do
        candidate=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$candidate-lock" ] && continue
        grep -q "@/tmp/.X11-unix/X$candidate\$" /proc/net/unix 2>/dev/null && continue
        echo "$candidate"
        return 0
    done
    return 1
}

xvfb_ready() {
    [ -s "$WORK/display" ] || ! kill -0 "$XVFB_PID" 2>/dev/null
}

# start_screen DEPTH [WxH]: an Xvfb screen of WxH (1600 x 1200) at DEPTH bits with an
# authorisation cookie, in DISPLAY once the server says it is ready (-displayfd). The root shows
# the grey weave, not black, so a window that was never drawn does not pass for a black frame.
# A test starting its server at the same moment may take the same number; the loser tries
# another. XVFB_OPTIONS, an array, adds options (e.g. -audit 4 to log every client's process).
# -noreset: by default the server resets whenever its last client leaves, and a client that
# connects during the reset is refused; on a busy machine that is the next tool after xdpyinfo.
start_screen() {
    local cookie number size=${2:-1600x1200}
    cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
    export XAUTHORITY="$WORK/Xauthority"
    : >"$XAUTHORITY"
    for _ in 1 2 3; do
        number=$(free_display_number) || fail "no free display number"
        xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
        : >"$WORK/display"
        Xvfb ":$number" -displayfd 3 -auth "$XAUTHORITY" -screen 0 "${size}x$1" -retro -noreset -nolisten tcp \
            ${XVFB_OPTIONS[@]+"${XVFB_OPTIONS[@]}"} 3>"$WORK/display" 2>"$WORK/xvfb.log" &
        XVFB_PID=$!
        until_ok 20 xvfb_ready || fail "Xvfb did not start"
        [ -s "$WORK/display" ] && break
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    done
    [ -n "$XVFB_PID" ] || fail "Xvfb did not start on any display number"
    export DISPLAY=":$number"
    unset WAYLAND_DISPLAY
    grep -q "depth of root window: *$1 planes" <<<"$(xdpyinfo)" || fail "display $DISPLAY is not our $1-bit screen"
}

openbox_ready() {
    [ -e "$WORK/openbox.ready" ] || { kill -0 "$WM_PID" 2>/dev/null || fail "openbox ended at start"; false; }
}

# start_window_manager: openbox on the screen (a real window manager delivers close requests),
# once it is ready to manage windows.
start_window_manager() {
    require openbox:openbox wmctrl:wmctrl
    # Ready is when openbox runs its start-up command, after its theme is loaded. It answers
    # wmctrl earlier than that, and a window mapped in between is never managed: its program
    # then waits for the map for ever. A test starting a second screen must not take the
    # first openbox's mark for the new one's.
    rm -f "$WORK/openbox.ready"
    openbox --sm-disable --startup "touch $WORK/openbox.ready" >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    until_ok 30 openbox_ready || fail "openbox did not start"
    until_ok 10 wmctrl -m >/dev/null 2>&1 || fail "openbox does not answer"
}

# start_program COMMAND...: runs it in the background, its output in WORK/program.stdout and
# WORK/program.stderr; when it started (date +%s.%N) in PROGRAM_STARTED.
start_program() {
    PROGRAM_STARTED=$(date +%s.%N)
    "$@" >"$WORK/program.stdout" 2>"$WORK/program.stderr" &
    PROGRAM_PID=$!
}

running() {
    [ -n "$PROGRAM_PID" ] && kill -0 "$PROGRAM_PID" 2>/dev/null
}

ended() {
    ! running
}

# expect_exit STATUS [SECONDS]: the program ends within SECONDS (10) with STATUS.
expect_exit() {
    local status=0
    until_ok "${2:-10}" ended || fail "the program did not end within ${2:-10} s"
    wait "$PROGRAM_PID" || status=$?
    PROGRAM_PID=""
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# find_window: the visible window titled "Lumiroll?", in WINDOW.
find_window() {
    WINDOW=$(xdotool search --onlyvisible --name '^Lumiroll\?$' 2>/dev/null | head -n 1)
    [ -n "$WINDOW" ]
}

# focus_window: gives WINDOW the keyboard, through the window manager when there is one.
focus_window() {
    if [ -n "$WM_PID" ]; then
        xdotool windowactivate "$WINDOW" 2>/dev/null
    else
        xdotool windowfocus "$WINDOW" 2>/dev/null
    fi
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$WINDOW" ]
}

# screenshot FILE: what WINDOW shows, its border left out: an X window dump if FILE ends in
# .xwd, PNG otherwise. Fails while the window cannot be read (just mapped or resized).
screenshot() {
    if [[ $1 == *.xwd ]]; then
        xwd -id "$WINDOW" -nobdrs -silent >"$1" 2>"$WORK/screenshot.log"
    else
        xwd -id "$WINDOW" -nobdrs -silent 2>"$WORK/screenshot.log" | convert xwd:- "png:$1" 2>>"$WORK/screenshot.log"
    fi
}
