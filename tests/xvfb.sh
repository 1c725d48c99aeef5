# A private Xvfb, and the window driven on it with xdotool. Sourced by the
# tests that need a real X server.

# Starts Xvfb on a free display and exports DISPLAY; stop_xvfb stops it.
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

# The id of the program's window once it is mapped (30 s at most).
program_window() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Vendrasil$' | head -n 1
}

# A position in the window's client area, laid out at 96 dpi, on a screen of
# $WINDOW_SCALE times that density (1 unless set).
at() {
    awk -v x="$1" -v y="$2" -v scale="${WINDOW_SCALE:-1}" 'BEGIN { printf "%d %d", x * scale, y * scale }'
}

# Clicks "计算配合比" in window $1 and copies 水泥用量C through the clipboard,
# into $cement; succeeds when it reads 241.69. Unit positions are the centres
# of the units in the window's client area.
cement_after_click() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$1" $(at 64 496) click 1   # 按钮1 计算配合比 at 24,480 80x32
    # shellcheck disable=SC2046
    xdotool mousemove --window "$1" $(at 380 212) click 1  # 水泥用量C: 分组框2 16,144 + 328,56
    xdotool key --window "$1" ctrl+a ctrl+c
    cement=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$cement" = "241.69" ]
}

# Clicks "退出" in window $1 and waits for process $2 to end: succeeds when
# it ends with code 0 within 10 s.
exit_by_button() {
    local code=0
    # shellcheck disable=SC2046
    xdotool mousemove --window "$1" $(at 384 496) click 1  # 按钮3 退出 at 344,480 80x32
    timeout 10 tail --pid="$2" -f /dev/null || return 1
    wait "$2" || code=$?
    [ "$code" -eq 0 ]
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
