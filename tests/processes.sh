# Finding the processes a test started. Sourced by the tests that start
# daemons or check that none is left.

# The PIDs of a process and of all its descendants.
family() {
    local pid=$1 child
    echo "$pid"
    for child in $(pgrep -P "$pid" || true); do family "$child"; done
}

# The PIDs of the processes whose environment holds HOME=$1: in a test with
# a home of its own, those it started, however they were detached.
with_home() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "HOME=$1" && basename "$(dirname "$environ")"
    done
    return 0
}
