# Starts a private Xvfb on a free display and exports DISPLAY; the server is
# stopped when the sourcing script exits. Sourced by the tests that need a
# real X server.
start_xvfb() {
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 4 -screen 0 "${1:-800x640x24}" -nolisten tcp 4>"$display_file" 2>/dev/null &
    XVFB_PID=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

stop_xvfb() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
