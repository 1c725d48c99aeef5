#!/usr/bin/env bash
# The program as a screen reader meets it: a private session bus with the
# AT-SPI bus launcher, a private Xvfb, the built program with accessibility
# switched on the way a screen reader switches it on, and an AT-SPI client
# (tests/accessibility_client.py) that reads the window and drives one
# calculation. Every daemon started here is ended.
#   accessibility_test.sh PROGRAM [session|autolaunch]
# session: the bus is given to the program in DBUS_SESSION_BUS_ADDRESS.
# autolaunch: the bus is the one dbus-launch starts for the X display (a
# desktop started with startx); the program is started without its address
# and must find it there.
set -euo pipefail
program=$1
mode=${2:-session}
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "accessibility_test ($mode): $*" >&2; exit 1; }

scratch=$(mktemp -d)
started=()
source "$here/processes.sh"
source "$here/xvfb.sh"
cleanup() {
    local pids=() pid
    for pid in "${started[@]}"; do pids+=($(family "$pid")); done
    pids+=($(with_home "$scratch"))
    [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null || true
    stop_xvfb
    rm -rf "$scratch"
}
trap cleanup EXIT

# Nothing of the user's desktop: its own home, settings in memory, and no
# bus at $XDG_RUNTIME_DIR/bus.
export HOME=$scratch GSETTINGS_BACKEND=memory XDG_RUNTIME_DIR=$scratch
unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS

start_xvfb
case $mode in
session)
    dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 3>"$scratch/address" 4>"$scratch/pid"
    started+=("$(cat "$scratch/pid")")
    export DBUS_SESSION_BUS_ADDRESS=$(cat "$scratch/address")
    ;;
autolaunch)
    machine_id=$(cat /var/lib/dbus/machine-id 2>/dev/null || cat /etc/machine-id)
    eval "$(dbus-launch --autolaunch="$machine_id" --sh-syntax --close-stderr)"
    [ -n "${DBUS_SESSION_BUS_PID:-}" ] || fail "dbus-launch started no bus"
    started+=("$DBUS_SESSION_BUS_PID")
    export DBUS_SESSION_BUS_ADDRESS
    ;;
*) fail "unknown mode" ;;
esac
/usr/libexec/at-spi-bus-launcher --launch-immediately &
started+=($!)
a11y_bus_up() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 10 a11y_bus_up || fail "the AT-SPI bus did not start"
# What Orca does when it starts: tell the toolkits to expose their widgets.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "cannot switch accessibility on"

if [ "$mode" = autolaunch ]; then
    env -u DBUS_SESSION_BUS_ADDRESS "$program" &
else
    "$program" &
fi
app=$!
started+=("$app")
# No window manager here: the window gets the keyboard focus from xdotool.
window=$(program_window) || fail "no window named Vendrasil appeared"
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/accessibility_client.py" || fail "the AT-SPI client found faults"
code=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after 退出"
wait "$app" || code=$?
[ "$code" -eq 0 ] || fail "exit code $code after 退出"
echo "accessibility ($mode): passed"
