# The program's window on the test's X server, driven with xdotool as a user
# would: units clicked where the program's own table puts them, texts typed
# and read back through the clipboard. Sourced; sources tests/xvfb.sh.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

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

# Where the centre of unit $2 stands in the client area ($1: centre), or the client
# area's size ($1: client), asked of the program's own table of units through
# a small command (tests/tools): the build's, where the test is told of it
# (UNIT_GEOMETRY), or else built alone here, one script at a time.
if [ -z "${UNIT_GEOMETRY:-}" ]; then
    UNIT_GEOMETRY=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/tools
    mkdir -p "$(dirname "$UNIT_GEOMETRY")"
    (
        flock 9
        cmake -S "$(dirname "${BASH_SOURCE[0]}")/tools" -B "$UNIT_GEOMETRY" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            >/dev/null && cmake --build "$UNIT_GEOMETRY" >/dev/null
    ) 9>"$UNIT_GEOMETRY.lock" || { echo "window_driver.sh: tests/tools could not be built" >&2; return 1; }
    UNIT_GEOMETRY=$UNIT_GEOMETRY/unit_geometry
fi
export UNIT_GEOMETRY
unit_geometry() {
    "$UNIT_GEOMETRY" "$@"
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

# Clicks "计算配合比" in window $1: succeeds when 水泥用量C then reads
# 241.69, the worked example's cement (cement_text prints what it reads).
cement_after_click() {
    click_at "$1" "${CALCULATE_BUTTON[@]}"
    [ "$(cement_text "$1")" = "241.69" ]
}
cement_text() {
    copied_text "$1" "${CEMENT_BOX[@]}"
}

# A design whose trial strength lies exactly at a tie of its second decimal:
# FmK 3.05 and 标准差 7 give 3.05 + 0.645 x 7 = 7.565, which the program
# shows as 7.57 and carries on to 水泥用量C 230.11 (7.56 and 230.01 where the
# product is not rounded before the sum). Typed into window $1 with Fm0,
# 水泥用量C and 掺合料D cleared, then "计算配合比"; succeeds when Fm0 and
# 水泥用量C read "7.57 230.11" (tie_texts prints what they read).
TIE_EXPECTED="7.57 230.11"
tie_after_click() {
    typed_text "$1" "${FMK_BOX[@]}" 3.05
    typed_text "$1" "${DEVIATION_BOX[@]}" 7
    typed_text "$1" "${FM0_BOX[@]}" ""
    typed_text "$1" "${CEMENT_BOX[@]}" ""
    typed_text "$1" "${ADMIXTURE_BOX[@]}" ""
    click_at "$1" "${CALCULATE_BUTTON[@]}"
    [ "$(tie_texts "$1")" = "$TIE_EXPECTED" ]
}
tie_texts() {
    echo "$(copied_text "$1" "${FM0_BOX[@]}") $(cement_text "$1")"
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

