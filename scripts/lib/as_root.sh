# The steps that need root (apt, debootstrap, chroot, mounts, the kernel's
# binfmt_misc), taken from scripts that root or an ordinary user with sudo
# starts. Sourced.

# Runs COMMAND... as root: itself when this is root, through sudo otherwise.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# The same with this process's environment kept (the display, the locale,
# Qt's variables): for the program under test, run as root inside a root.
as_root_keeping_environment() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo --preserve-env "$@"; fi
}

# Asks for sudo's password once, at the start of a long run, and keeps it
# fresh while the calling shell lives, so that no step stops halfway at a
# prompt (sudo forgets it after 15 minutes).
hold_root() {
    [ "$(id -u)" -ne 0 ] || return 0
    sudo -v
    (while kill -0 $$ 2>/dev/null; do
        sudo -n -v || exit 0
        sleep 60
    done) >/dev/null 2>&1 &
}
