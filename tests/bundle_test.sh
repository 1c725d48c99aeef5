#!/usr/bin/env bash
# The self-contained Linux edition where it must run, on a private Xvfb:
# unpacked into a path with blanks and Chinese characters, its launcher
# started from another directory, through a symbolic link and from that
# path; then in a root that holds nothing but the bundle, fonts, the font
# configuration and the X socket (no C library of its own, as on a system
# older than the one it was made on); then in a copy of each Debian root
# given: the archive by its launcher through the root's own shell, and the
# package installed with dpkg -i, started by its desktop entry's command and
# purged; then the no-trace test and a screen reader's view (AT-SPI, on a
# bus dbus-launch started for the display) against the launcher. A run with
# QT_QPA_PLATFORM=wayland, as some Wayland desktops set it, comes up on X11.
# Each time: the window appears, a click gives 水泥用量C 241.69, and 退出
# ends it with code 0; the first time, a design whose trial strength lies at
# a tie also shows the figures of every other edition.
#   bundle_test.sh ARCHIVE PACKAGE [DEBIAN_ROOT...]
# With BUNDLE_SCREENSHOTS set to a directory, a screenshot of each run goes there.
set -euo pipefail
archive=$(readlink -f "$1")
deb=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "bundle_test: $*" >&2; exit 1; }

scratch=$(mktemp -d)
source "$here/window_driver.sh"
source "$here/chrooted.sh"
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    stop_xvfb
    # The copies of the roots, and what the program wrote in them, are root's.
    as_root rm -rf "$scratch"
}
trap cleanup EXIT

unpacked="$scratch/砂浆 计算"
mkdir -p "$unpacked"
tar -C "$unpacked" -xJf "$archive"
launcher=$(echo "$unpacked"/vendrasil-*/vendrasil)
[ -x "$launcher" ] || fail "no launcher in the archive"
loader=$(basename "$(echo "$(dirname "$launcher")"/lib/ld[-.]*)")
# A bundle for another CPU runs here through qemu user emulation.
arch=${archive##*-linux-}
arch=${arch%.tar.xz}
foreign=$([ "$arch" = "$(dpkg --print-architecture)" ] || echo yes)
[ -z "$foreign" ] || "$here/../scripts/foreign_cpu.sh" "$arch"
ln -s "$launcher" "$scratch/linked"

start_xvfb
# Runs COMMAND... in the background and checks it end to end.
end_to_end() {
    local what=$1
    shift
    "$@" &
    app=$!
    local window started=$SECONDS
    window=$(program_window) || fail "$what: no window named Vendrasil appeared"
    echo "$what: the window after $((SECONDS - started)) s"
    wait_for 30 cement_after_click "$window" || fail "$what: 水泥用量C shows '$(cement_text "$window")', expected 241.69"
    [ -z "${BUNDLE_SCREENSHOTS:-}" ] || import -window root "$BUNDLE_SCREENSHOTS/${what//\//_}.png"
    if [ -n "${AT_A_TIE:-}" ]; then
        wait_for 60 tie_after_click "$window" ||
            fail "$what: at a tie, Fm0 and 水泥用量C show '$(tie_texts "$window")', expected '$TIE_EXPECTED'"
        echo "$what: at a tie, Fm0 and 水泥用量C $(tie_texts "$window")"
    fi
    exit_by_button "$window" "$app" || fail "$what: no exit code 0 after 退出"
    unset app
    echo "$what: 241.69, exit code 0"
}

# Started from / by a shell of its own, not a subshell of this one: a failure
# there would leave the program running, out of the cleanup's reach.
AT_A_TIE=yes end_to_end "launcher from /" sh -c 'cd / && exec "$1"' - "$launcher"
# The trial sheet's printing, loaded from the bundle the first time it saves a PDF.
"$here/sheet_end_to_end.sh" "$scratch/sheet" "$scratch/sheet/sheet.pdf" "$launcher" 2>&1 | sed 's/^/the trial sheet: /' ||
    fail "the trial sheet in the bundle"
# Some Wayland desktops name their platform; the bundle has no Wayland plugin.
end_to_end "on a Wayland desktop that names its platform" \
    env QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 "$launcher"
end_to_end "through a symbolic link" "$scratch/linked"
end_to_end "from a path with blanks and Chinese" sh -c "cd \"\$1\" && exec ./\"\$(basename \"\$2\")\"" - \
    "$(dirname "$launcher")" "$launcher"

# A root with the bundle, AR PL UMing, the font configuration and the mount
# points for the X socket, /proc and /dev.
root="$scratch/root"
mkdir -p "$root/opt" "$root/etc" "$root/usr/share/fonts/truetype" "$root/tmp/.X11-unix" "$root/proc" "$root/dev"
cp -a "$(dirname "$launcher")" "$root/opt/vendrasil"
cp -a /etc/fonts "$root/etc/"
cp -a /usr/share/fonts/truetype/arphic "$root/usr/share/fonts/truetype/"
[ ! -e "$root/bin/sh" ] && [ ! -e "$root/lib" ] && [ ! -e "$root/usr/lib" ] || fail "the bare root has a C library"
# No shell there: the launcher's command itself.
end_to_end "in a root without a C library" chrooted "$root" \
    "/opt/vendrasil/lib/$loader" --library-path /opt/vendrasil/lib /opt/vendrasil/bin/vendrasil

shift 2
for debian in "$@"; do
    label="$(basename "$debian") ($(cat "$debian/etc/debian_version"))"
    copy="$scratch/$(basename "$debian")"
    as_root cp -a "$debian" "$copy"
    as_root mkdir -p "$copy/tmp/.X11-unix"
    as_root cp -a "$(dirname "$launcher")" "$copy/opt/vendrasil"
    end_to_end "archive in $label" chrooted "$copy" /opt/vendrasil/vendrasil
    as_root rm -rf "$copy/opt/vendrasil"

    as_root cp "$deb" "$copy/tmp/"
    chrooted "$copy" dpkg -i "/tmp/$(basename "$deb")" >/dev/null || fail "dpkg -i fails in $label"
    command=$(sed -n 's/^Exec=//p' "$copy/usr/share/applications/io.github.vendrasil.vendrasil.desktop")
    end_to_end "package in $label, desktop entry's '$command'" chrooted "$copy" sh -c "$command"
    chrooted "$copy" dpkg --purge vendrasil-portable >/dev/null || fail "dpkg --purge fails in $label"
    [ ! -e "$copy/opt/vendrasil" ] && [ ! -e "$copy/usr/bin/vendrasil" ] || fail "the package left files in $label"
    as_root rm -rf "$copy"
done

"$here/no_trace_test.sh" "$launcher" || fail "the bundle left something behind"
"$here/accessibility_test.sh" "$launcher" autolaunch || fail "a screen reader does not meet the bundle's window"
