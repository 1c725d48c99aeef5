# Sourced by the tests and benchmarks that run programs in a Debian root.

# Runs COMMAND... chrooted into ROOT, with the X socket, /proc and /dev
# mounted in a mount namespace of its own, so that nothing stays mounted
# whatever happens.
chrooted() {
    local root=$1
    shift
    unshare --mount --propagation private sh -c '
        root=$1
        shift
        mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mount -t proc proc "$root/proc" &&
            mount --bind /dev "$root/dev" && exec chroot "$root" "$@"
    ' - "$root" "$@"
}
