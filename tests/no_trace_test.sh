#!/usr/bin/env bash
# The program leaves nothing behind: with a fresh, empty home and no D-Bus
# session bus, it starts, computes and ends on "退出" with code 0; afterwards
# no process started by it is left and the home is still empty.
#   no_trace_test.sh PROGRAM
set -euo pipefail
program=$1
fail() { echo "no_trace_test: $*" >&2; exit 1; }

home=$(mktemp -d)
runtime=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
# Processes that carry this home in their environment came from the program.
left_behind() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "HOME=$home" && basename "$(dirname "$environ")"
    done
    return 0
}
cleanup() {
    kill "${app:-}" $(left_behind) 2>/dev/null || true
    stop_xvfb
    rm -rf "$home" "$runtime"
}
trap cleanup EXIT
start_xvfb

env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
    -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" "$program" &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vendrasil$' | head -n 1) \
    || fail "no window named Vendrasil appeared"
sleep 0.5
xdotool mousemove --window "$window" 64 496 click 1   # 计算配合比
sleep 0.3
xdotool mousemove --window "$window" 384 496 click 1  # 退出
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after 退出"
code=0
wait "$app" || code=$?
unset app
[ "$code" -eq 0 ] || fail "exit code $code, expected 0"

sleep 1 # what the program started has had time to settle
survivors=$(left_behind)
if [ -n "$survivors" ]; then
    ps -o pid,args -p "$(paste -sd, <<<"$survivors")" >&2 || true
    fail "processes started by the program are still running"
fi
written=$(find "$home" -mindepth 1)
[ -z "$written" ] || fail "the program wrote into its home: $written"
echo "no process left, home still empty"
