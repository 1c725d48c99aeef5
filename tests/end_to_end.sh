#!/usr/bin/env bash
# The built program on a real X server: its window appears, a mouse click on
# "计算配合比" fills the cement field, and "退出" ends it with code 0.
#   end_to_end.sh SCREENSHOT PROGRAM [ARGUMENT...]
# The program may be a command that runs it (wine64 vendrasil.exe).
set -euo pipefail
screenshot=$1
shift

fail() { echo "end_to_end: $*" >&2; exit 1; }

source "$(dirname "$0")/xvfb.sh"
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    stop_xvfb
}
trap cleanup EXIT
start_xvfb

"$@" &
app=$!
window=$(program_window) || fail "no window named Vendrasil appeared"
# Clicked again until the result is served: the first click may come before
# the window takes input.
wait_for 30 cement_after_click "$window" || fail "水泥用量C shows '$cement', expected 241.69"
echo "水泥用量C: $cement"

import -window root "$screenshot"
echo "screenshot: $screenshot"

exit_by_button "$window" "$app" || fail "the program did not end with code 0 after 退出"
unset app
echo "退出: exit code 0"
