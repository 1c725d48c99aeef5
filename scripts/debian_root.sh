#!/usr/bin/env bash
# Prints the path of a minimal Debian root of the named release (bullseye,
# trixie, ...) with a Song face and fontconfig, and any packages named
# besides, for this machine's architecture or another (arm64, run through
# qemu user emulation), made with debootstrap from the mirror this machine's
# apt uses, once, into a cache outside the work tree ($VENDRASIL_CACHE,
# default ~/.cache/vendrasil) and reused after.
#   debian_root.sh SUITE [ARCH [PACKAGE,...]]
set -euo pipefail
suite=$1
arch=${2:-$(dpkg --print-architecture)}
include=fonts-arphic-uming,fontconfig${3:+,$3}
cache=${VENDRASIL_CACHE:-$HOME/.cache/vendrasil}/roots
root=$cache/$suite-$(echo "$include" | sha256sum | cut -c1-8)
[ "$arch" = "$(dpkg --print-architecture)" ] || root=$cache/$suite-$arch-$(echo "$include" | sha256sum | cut -c1-8)
if [ ! -e "$root/.complete" ]; then
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
    rm -rf "$root"
    mkdir -p "$root"
    if [ "$arch" != "$(dpkg --print-architecture)" ]; then
        # The emulator binfmt_misc starts for the root's programs, at the
        # path it is registered with, inside the root.
        "$(dirname "$0")/foreign_cpu.sh" "$arch" "$root" >&2
    fi
    debootstrap --arch="$arch" --variant=minbase --include="$include" "$suite" "$root" "$mirror" >&2
    touch "$root/.complete"
fi
echo "$root"
