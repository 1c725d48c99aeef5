#!/usr/bin/env bash
# Prints the path of a minimal Debian root of the named release (bullseye,
# trixie, forky, ...) with a Song face and fontconfig, and any packages named
# besides, for this machine's architecture or another (arm64, run through
# qemu user emulation), made with debootstrap from the mirror this machine's
# apt uses, once, into the project's cache (scripts/lib/project.sh) and reused
# after. A package named with an
# architecture (qt6-base-dev:loong64) comes from that architecture, added to
# the root beside its own (multiarch): how a root for cross-building is made.
#   debian_root.sh SUITE [ARCH [PACKAGE,...]]
set -euo pipefail
suite=$1
arch=${2:-$(dpkg --print-architecture)}
include=fonts-arphic-uming,fontconfig${3:+,$3}
source "$(dirname "$0")/lib/project.sh"
source "$(dirname "$0")/lib/as_root.sh"
cache=$VENDRASIL_CACHE/roots
root=$cache/$suite-$(echo "$include" | sha256sum | cut -c1-8)
[ "$arch" = "$(dpkg --print-architecture)" ] || root=$cache/$suite-$arch-$(echo "$include" | sha256sum | cut -c1-8)
if [ ! -e "$root/.complete" ]; then
    mirror=$(source "$(dirname "$0")/lib/packages.sh" && debian_mirror)
    own=() foreign=()
    IFS=, read -ra packages <<<"$include"
    for package in "${packages[@]}"; do
        if [[ $package == *:* ]]; then foreign+=("$package"); else own+=("$package"); fi
    done
    # The root's files are root's, as on a system; the cache folder is the user's.
    mkdir -p "$cache"
    as_root rm -rf "$root"
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
        # The emulator binfmt_misc starts for the root's programs.
        "$(dirname "$0")/foreign_cpu.sh" "$arch" >&2
    fi
    # A release newer than this debootstrap is made as unstable is.
    script=()
    [ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(/usr/share/debootstrap/scripts/sid)
    # A download that fails (seen once: "Couldn't download packages: gpgv",
    # the same root made at once when asked again) is tried again, twice at
    # most, from an empty folder; any other failure repeats and ends it.
    for try in 1 2 3; do
        as_root debootstrap --arch="$arch" --variant=minbase --include="$(IFS=,; echo "${own[*]}")" \
            "$suite" "$root" "$mirror" "${script[@]}" >&2 && break
        [ "$try" -lt 3 ] || { echo "debian_root: debootstrap of $suite ($arch) failed three times" >&2; exit 1; }
        echo "debian_root: debootstrap of $suite ($arch) failed; trying again" >&2
        as_root rm -rf "$root"
    done
    if [ ${#foreign[@]} -gt 0 ]; then
        as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
        # The mirror may be a snapshot whose testing release has passed its
        # Valid-Until date; debootstrap took it all the same, and so does apt.
        echo 'Acquire::Check-Valid-Until "false";' | as_root tee "$root/etc/apt/apt.conf.d/99snapshot" >/dev/null
        # A library rebuilt on its own for one port has a changelog of its own
        # there, at the same path as the others': none is needed to build.
        echo 'path-exclude=/usr/share/doc/*/changelog.Debian.*' \
            | as_root tee "$root/etc/dpkg/dpkg.cfg.d/multiarch-changelogs" >/dev/null
        for package in "${foreign[@]}"; do echo "${package##*:}"; done | sort -u \
            | while read -r other; do as_root chroot "$root" dpkg --add-architecture "$other"; done
        as_root chroot "$root" apt-get update >&2
        as_root chroot "$root" env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y --no-install-recommends "${foreign[@]}" >&2
        as_root chroot "$root" apt-get clean
    fi
    as_root touch "$root/.complete"
fi
echo "$root"
