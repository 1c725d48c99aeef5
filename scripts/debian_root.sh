#!/usr/bin/env bash
# Prints the path of a minimal Debian root of the named release (bullseye,
# trixie, ...) with a Song face and fontconfig, made with debootstrap from
# the mirror this machine's apt uses, once, into a cache outside the work
# tree ($VENDRASIL_CACHE, default ~/.cache/vendrasil) and reused after.
#   debian_root.sh SUITE
set -euo pipefail
suite=$1
cache=${VENDRASIL_CACHE:-$HOME/.cache/vendrasil}/roots
include=fonts-arphic-uming,fontconfig
root=$cache/$suite-$(echo "$include" | sha256sum | cut -c1-8)
if [ ! -e "$root/.complete" ]; then
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
    rm -rf "$root"
    mkdir -p "$cache"
    debootstrap --variant=minbase --include="$include" "$suite" "$root" "$mirror" >&2
    touch "$root/.complete"
fi
echo "$root"
