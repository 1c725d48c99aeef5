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

# Clicks the unit whose centre is at $2 $3 in the client area of window $1.
click_at() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$1" $(at "$2" "$3") click 1
}

# The text of the edit box at $2 $3 in window $1, copied through the clipboard.
copied_text() {
    click_at "$@"
    xdotool key --window "$1" ctrl+a ctrl+c 2>/dev/null
    timeout 2 xclip -o -selection clipboard 2>/dev/null || true
}

# Replaces the text of the edit box at $2 $3 in window $1 by $4, typed
# (an empty $4 clears the box).
typed_text() {
    click_at "$1" "$2" "$3"
    # (xdotool warns of the focus Xvfb reports without a window manager.)
    xdotool key --window "$1" ctrl+a BackSpace 2>/dev/null
    [ -z "$4" ] || xdotool type --window "$1" "$4" 2>/dev/null
}

# Where unit $2 stands in the client area ($1: centre, rect), or the client
# area's size ($1: client), asked of the program's own table of units through
# a small command built from it on first use (tests/unit_geometry.cpp).
unit_geometry() {
    local root tool sources
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    tool=$root/build/tools/unit_geometry
    sources=("$root/tests/unit_geometry.cpp" "$root/src/form/unit_table.h" "$root/src/calc/fields.h")
    if [ ! -x "$tool" ] || [ -n "$(find "${sources[@]}" -newer "$tool")" ]; then
        mkdir -p "$(dirname "$tool")"
        # Built aside and moved in place, for scripts that start at once.
        "${CXX:-g++}" -std=c++20 -O1 -I"$root/src/form" -I"$root/src/calc" "${sources[0]}" -o "$tool.$$" &&
            mv "$tool.$$" "$tool" || { rm -f "$tool.$$"; return 1; }
    fi
    "$tool" "$@"
}

# The units the tests drive.
read -ra FM0_BOX <<<"$(unit_geometry centre Fm0)"
read -ra FMK_BOX <<<"$(unit_geometry centre FmK)"
read -ra DEVIATION_BOX <<<"$(unit_geometry centre 标准差)"
read -ra CEMENT_BOX <<<"$(unit_geometry centre 水泥用量C)"
read -ra ADMIXTURE_BOX <<<"$(unit_geometry centre 掺合料D)"
read -ra CALCULATE_BUTTON <<<"$(unit_geometry centre 按钮1)"
read -ra EXIT_BUTTON <<<"$(unit_geometry centre 按钮3)"
[ ${#EXIT_BUTTON[@]} -eq 2 ] || { echo "xvfb.sh: the units' places could not be read" >&2; return 1; }

# Clicks "计算配合比" in window $1 and copies 水泥用量C into $cement;
# succeeds when it reads 241.69, the worked example's cement.
cement_after_click() {
    click_at "$1" "${CALCULATE_BUTTON[@]}"
    cement=$(copied_text "$1" "${CEMENT_BOX[@]}")
    [ "$cement" = "241.69" ]
}

# A design whose trial strength lies exactly at a tie of its second decimal:
# FmK 3.05 and 标准差 7 give 3.05 + 0.645 x 7 = 7.565, which the program
# shows as 7.57 and carries on to 水泥用量C 230.11 (7.56 and 230.01 where the
# product is not rounded before the sum). Typed into window $1 with Fm0,
# 水泥用量C and 掺合料D cleared, then "计算配合比"; Fm0 and 水泥用量C go into
# $tie; succeeds when they read "7.57 230.11".
TIE_EXPECTED="7.57 230.11"
tie_after_click() {
    typed_text "$1" "${FMK_BOX[@]}" 3.05
    typed_text "$1" "${DEVIATION_BOX[@]}" 7
    typed_text "$1" "${FM0_BOX[@]}" ""
    typed_text "$1" "${CEMENT_BOX[@]}" ""
    typed_text "$1" "${ADMIXTURE_BOX[@]}" ""
    click_at "$1" "${CALCULATE_BUTTON[@]}"
    tie="$(copied_text "$1" "${FM0_BOX[@]}") $(copied_text "$1" "${CEMENT_BOX[@]}")"
    [ "$tie" = "$TIE_EXPECTED" ]
}

# Clicks "退出" in window $1 and waits for process $2 to end: succeeds when
# it ends with code 0 within 10 s and the window is gone.
exit_by_button() {
    local code=0
    click_at "$1" "${EXIT_BUTTON[@]}"
    timeout 10 tail --pid="$2" -f /dev/null || return 1
    wait "$2" || code=$?
    [ "$code" -eq 0 ] && wait_for 10 window_gone "$1"
}

# Whether window $1 is destroyed or no longer shown.
window_gone() {
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
    ! xdotool search --onlyvisible --name '^Vendrasil$' | grep -qx "$1"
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
