#!/usr/bin/env bash
# The program as a screen reader meets it: a private D-Bus session with the
# AT-SPI bus launcher, a private Xvfb, the built program with accessibility
# switched on the way a screen reader switches it on, and an AT-SPI client
# (tests/accessibility_client.py) that reads the window and drives one
# calculation. Every daemon started here is ended by its PID.
#   accessibility_test.sh PROGRAM
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "accessibility_test: $*" >&2; exit 1; }

scratch=$(mktemp -d)
started=()
# The PIDs of a process and of all its descendants.
family() {
    local pid=$1 child
    echo "$pid"
    for child in $(pgrep -P "$pid" || true); do family "$child"; done
}
cleanup() {
    local pids=() pid
    for pid in "${started[@]}"; do pids+=($(family "$pid")); done
    [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null || true
    stop_xvfb
    rm -rf "$scratch"
}
source "$here/xvfb.sh"
trap cleanup EXIT

# Nothing of the user's desktop: its own home, settings in memory.
export HOME=$scratch GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR=$scratch
unset AT_SPI_BUS_ADDRESS

start_xvfb
dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 3>"$scratch/address" 4>"$scratch/pid"
started+=("$(cat "$scratch/pid")")
export DBUS_SESSION_BUS_ADDRESS=$(cat "$scratch/address")
/usr/libexec/at-spi-bus-launcher --launch-immediately &
started+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
# What Orca does when it starts: tell the toolkits to expose their widgets.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "cannot switch accessibility on"

"$program" &
app=$!
started+=("$app")
# No window manager here: the window gets the keyboard focus from xdotool.
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vendrasil$' | head -n 1) \
    || fail "no window named Vendrasil appeared"
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/accessibility_client.py" || fail "the AT-SPI client found faults"
code=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after 退出"
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after 退出"
echo "accessibility: passed"
