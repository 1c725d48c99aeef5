#!/usr/bin/env bash
# The built program on a real X server: its window appears, a mouse click on
# "计算配合比" fills the cement field, a design typed in whose trial strength
# lies at a tie shows the figures of every other edition, and "退出" ends it
# with code 0.
#   end_to_end.sh SCREENSHOT PROGRAM [ARGUMENT...]
# The program may be a command that runs it (wine vendrasil.exe). With
# WINDOW_SCALE set, the screen is that many times as dense as 96 dpi: the
# window must be as many times as large as its client area there.
set -euo pipefail
screenshot=$1
shift

fail() { echo "end_to_end: $*" >&2; exit 1; }
# No window at all: code 3, which a caller whose platform is known to drop a
# start now and then (Wine) may answer by starting it again.
no_window() { echo "end_to_end: no window named Vendrasil appeared" >&2; exit 3; }

source "$(dirname "$0")/window_driver.sh"
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
start_xvfb "$([ -n "${WINDOW_SCALE:-}" ] && echo 1280x1024x24 || echo 800x640x24)"

"$@" &
app=$!
window=$(program_window) || no_window
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
echo "window: $size"
if [ -n "${WINDOW_SCALE:-}" ]; then
    read -r client_width client_height <<<"$(unit_geometry client)"
    expected=$(awk -v s="$WINDOW_SCALE" -v w="$client_width" -v h="$client_height" \
        'BEGIN { printf "%d %d", w * s + 0.5, h * s + 0.5 }')
    read -r width height <<<"${size/x/ }"
    read -r want_width want_height <<<"$expected"
    [ $((width - want_width)) -ge -1 ] && [ $((width - want_width)) -le 1 ] &&
        [ $((height - want_height)) -ge -1 ] && [ $((height - want_height)) -le 1 ] ||
        fail "the window is $size at $WINDOW_SCALE times 96 dpi, expected ${expected/ /x}"
fi
# Clicked again until the result is served: the first click may come before
# the window takes input.
wait_for 30 cement_after_click "$window" || fail "水泥用量C shows '$(cement_text "$window")', expected 241.69"
echo "水泥用量C: $(cement_text "$window")"

import -window root "$screenshot"
echo "screenshot: $screenshot"
wait_for 30 tie_after_click "$window" ||
    fail "at a tie, Fm0 and 水泥用量C show '$(tie_texts "$window")', expected '$TIE_EXPECTED'"
echo "at a tie, Fm0 and 水泥用量C: $(tie_texts "$window")"

exit_by_button "$window" "$app" || fail "the program did not end with code 0 after 退出"
unset app
echo "退出: exit code 0"
