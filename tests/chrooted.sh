# Sourced by the tests and benchmarks that run programs in a Debian root.
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/as_root.sh"

# Runs COMMAND... chrooted into ROOT, as root and with this environment, with
# /proc, /dev and the X socket (where this machine has one) mounted in a
# mount namespace of its own, so that nothing stays mounted whatever happens.
chrooted() {
    local root=$1
    shift
    as_root_keeping_environment unshare --mount --propagation private sh -c '
        root=$1
        shift
        if [ -d /tmp/.X11-unix ]; then
            mkdir -p "$root/tmp/.X11-unix" && mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" || exit 1
        fi
        mount -t proc proc "$root/proc" && mount --bind /dev "$root/dev" && exec chroot "$root" "$@"
    ' - "$root" "$@"
}
