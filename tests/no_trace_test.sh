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
source "$(dirname "$0")/processes.sh"
source "$(dirname "$0")/window_driver.sh"
# Processes that carry this home in their environment came from the program.
cleanup() {
    kill "${app:-}" $(with_home "$home") 2>/dev/null || true
    stop_xvfb
    rm -rf "$home" "$runtime"
}
trap cleanup EXIT
start_xvfb

env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME \
    -u XDG_DATA_HOME -u XDG_STATE_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" "$program" &
app=$!
window=$(program_window) || fail "no window named Vendrasil appeared"
wait_for 30 cement_after_click "$window" || fail "水泥用量C shows '$(cement_text "$window")', expected 241.69"
exit_by_button "$window" "$app" || fail "the program did not end with code 0 after 退出"
unset app

# What the program started, if anything, has 5 s to end on its own.
none_left() { [ -z "$(with_home "$home")" ]; }
if ! wait_for 5 none_left; then
    ps -o pid,args -p "$(with_home "$home" | paste -sd,)" >&2 || true
    fail "processes started by the program are still running"
fi
written=$(find "$home" -mindepth 1)
[ -z "$written" ] || fail "the program wrote into its home: $written"
echo "no process left, home still empty"
