# A private Xvfb, and the program's window found on it. Sourced by the tests
# that need a real X server; tests/window_driver.sh drives the window.

# Starts Xvfb on a free display and exports DISPLAY; stop_xvfb stops it.
# With -noreset: by default the server resets when its last client leaves,
# and a client that connects during the reset is refused. A test whose
# programs come and go one at a time (each the only client) then sees "could
# not connect to display" now and then; on a loaded machine, where resets
# take longer, every time (12 of 12 runs of the program's platform test with
# 30 busy processes beside it; none of 10 with -noreset).
start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 4 -screen 0 "${1:-800x640x24}" -nolisten tcp -noreset 4>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
    # Ready once a client gets through (seen to fail once on a loaded machine).
    local _
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    echo "Xvfb on $DISPLAY does not accept connections" >&2
    return 1
}

# Waits for the server to end: one still shutting down would remove the
# socket of the next test's server if that took the same display number.
stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    timeout 10 tail --pid="$XVFB_PID" -f /dev/null || true
}

# The id of the first shown window whose name matches $1, once there is one
# ($2 seconds at most). Asked again and again rather than with --sync: a
# window that goes away while xdotool looks at it (Wine makes and drops
# several as a program starts) ends xdotool with BadWindow, and --sync with it.
shown_window() {
    local deadline=$((SECONDS + $2)) window
    while [ "$SECONDS" -lt "$deadline" ]; do
        window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
        [ -z "$window" ] || { echo "$window"; return 0; }
        sleep 0.1
    done
    return 1
}

# The id of the program's window once it is mapped (30 s at most).
program_window() {
    shown_window '^Vendrasil$' 30
}

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
