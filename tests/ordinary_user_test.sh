#!/usr/bin/env bash
# The steps of the test run that need root, taken once by an ordinary user
# who has sudo, as on a developer's laptop: a missing package installed, a
# Debian root made (debootstrap, then apt in it for a package of another
# architecture), qemu's handler for another CPU registered, the edition for
# that CPU cross-built in its cached root, and ARCHIVE and PACKAGE tried in
# the new root (chroot, mounts, dpkg). Run as root, it makes such a user
# (useradd, an entry in /etc/sudoers.d) and removes both after; run by an
# ordinary user, it takes the steps as that user. Whatever the user keeps
# (the work tree, the cache folder, the editions made) stays the user's.
#   ordinary_user_test.sh ARCHIVE PACKAGE
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
source "$here/scripts/lib/packages.sh"
source "$here/scripts/lib/project.sh"
fail() { echo "ordinary_user_test: $*" >&2; exit 1; }
archive=$(readlink -f "$1")
deb=$(readlink -f "$2")
# A small package the steps install through ensure_packages, and the other
# CPU whose handler they register again.
probe_package=hello
handler=/proc/sys/fs/binfmt_misc/qemu-aarch64

scratch=$(mktemp -d /tmp/vendrasil-user.XXXXXX)
made_user='' bound='' installed='' unregistered=''
cleanup() {
    # The arm64 handler taken away for the user to register again is back,
    # whatever step failed on the way.
    if [ -n "$unregistered" ] && [ ! -e "$handler" ]; then
        "$here/scripts/foreign_cpu.sh" arm64 >/dev/null || echo "ordinary_user_test: qemu's arm64 handler is not registered again" >&2
    fi
    # The run's own roots are mounted in the scratch folder: it is removed
    # only once they are no longer there. The new Debian root in it is root's.
    [ -z "$bound" ] || as_root umount --lazy "$bound" || true
    if [ -n "$bound" ] && mountpoint -q "$bound"; then
        echo "ordinary_user_test: $bound is still mounted; $scratch is left as it is" >&2
    else
        as_root rm -rf "$scratch"
    fi
    [ -z "$installed" ] || as_root apt-get purge -y -qq "$probe_package" >/dev/null || true
    if [ -n "$made_user" ]; then
        rm -f "/etc/sudoers.d/$user"
        userdel --remove "$user" 2>/dev/null || true
    fi
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
    user=vendrasil-sudoer
    ! id "$user" >/dev/null 2>&1 || userdel --remove "$user" 2>/dev/null
    useradd --create-home --shell /bin/bash "$user"
    made_user=yes
    echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"/etc/sudoers.d/$user"
    chmod 440 "/etc/sudoers.d/$user"
    chown "$user:" "$scratch"
    # A login's environment: no sbin folders in PATH, nothing of root's.
    as_user() {
        runuser -u "$user" -- env -i HOME="/home/$user" USER="$user" LOGNAME="$user" LANG=C.UTF-8 \
            PATH=/usr/local/bin:/usr/bin:/bin "$@"
    }
    # The roots this run has cached, seen from the user's cache folder.
    as_user mkdir -p "$scratch/cache/roots"
    mount --bind "$VENDRASIL_CACHE/roots" "$scratch/cache/roots"
    bound=$scratch/cache/roots
    cache=$scratch/cache
else
    user=$(id -un)
    as_user() { "$@"; }
    cache=$VENDRASIL_CACHE
fi
echo "-- as $user, with sudo"

# The work tree, the editions and a cache of the user's own.
tree=$scratch/tree
as_user mkdir -p "$tree" "$scratch/editions" "$scratch/fresh"
tar -C "$here" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . | as_user tar -C "$tree" -xf -
# Copied by the caller: the work tree may be where the user cannot read
# (a clone under /root).
install -m 644 -o "$user" "$archive" "$deb" "$scratch/editions/"

if dpkg-query -W -f='${Status}' "$probe_package" 2>/dev/null | grep -q 'install ok installed'; then
    fail "$probe_package is installed already: nothing to install"
fi
installed=yes
as_user bash -c 'source "$1/scripts/lib/packages.sh" && ensure_packages "$2"' - "$tree" "$probe_package" \
    >"$scratch/package.log" 2>&1 || { tail -n 20 "$scratch/package.log"; fail "ensure_packages failed"; }
dpkg-query -W -f='${Status}' "$probe_package" | grep -q 'install ok installed' || fail "$probe_package was not installed"
echo "package installed"

fresh_root=$(as_user env VENDRASIL_CACHE="$scratch/fresh" "$tree/scripts/debian_root.sh" bullseye \
    "$(dpkg --print-architecture)" libc6:i386 2>"$scratch/root.log") ||
    { tail -n 20 "$scratch/root.log"; fail "no Debian root"; }
[ "$(stat -c %u "$fresh_root/etc/debian_version")" = 0 ] || fail "the root's files are not root's"
[ -e "$fresh_root/lib/i386-linux-gnu/libc.so.6" ] || fail "apt in the root did not install libc6:i386"
echo "Debian root made: $(cat "$fresh_root/etc/debian_version"), with libc6:i386"

if [ -e "$handler" ]; then
    unregistered=yes
    echo -1 | as_root tee "$handler" >/dev/null
fi
as_user env VENDRASIL_CACHE="$cache" "$tree/scripts/make_bundle_foreign.sh" arm64 "$scratch/editions" \
    >"$scratch/foreign.log" 2>&1 || { tail -n 20 "$scratch/foreign.log"; fail "no edition for arm64"; }
grep -q '^flags: .*F' "$handler" || fail "qemu's arm64 handler was not registered"
echo "arm64 edition cross-built and its calculation tests run under qemu"

as_user "$tree/tests/bundle_test.sh" "$scratch/editions/$(basename "$archive")" \
    "$scratch/editions/$(basename "$deb")" "$fresh_root" >"$scratch/bundle.log" 2>&1 ||
    { tail -n 20 "$scratch/bundle.log"; fail "the edition fails in the user's root"; }
echo "edition tried in the root, package installed there and purged"

others=$(find "$tree" "$scratch/editions" ! -user "$user"
    find "$scratch/fresh" "$scratch/fresh/roots" -maxdepth 0 ! -user "$user")
[ -z "$others" ] || fail "files not the user's: $others"
echo "ordinary user with sudo: every step passed"
