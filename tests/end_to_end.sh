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
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vendrasil$' | head -n 1) \
    || fail "no window named Vendrasil appeared"
sleep 0.5  # let the first paint finish

# Unit positions in the window's client area, at the centre of each unit.
xdotool mousemove --window "$window" 64 496 click 1           # 按钮1 计算配合比 at 24,480 80x32
sleep 0.3
xdotool mousemove --window "$window" 380 212 click 1          # 水泥用量C: 分组框2 16,144 + 328,56
xdotool key --window "$window" ctrl+a ctrl+c
sleep 0.3
cement=$(timeout 5 xclip -o -selection clipboard)
[ "$cement" = "241.69" ] || fail "水泥用量C shows '$cement', expected 241.69"
echo "水泥用量C: $cement"

import -window root "$screenshot"
echo "screenshot: $screenshot"

xdotool mousemove --window "$window" 384 496 click 1          # 按钮3 退出 at 344,480 80x32
code=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after 退出"
wait "$app" || code=$?
unset app
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"
echo "退出: exit code 0"
