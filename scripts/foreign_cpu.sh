#!/usr/bin/env bash
# Lets this machine run programs of another CPU (arm64) through qemu user
# emulation: binfmt_misc mounted and qemu's handler enabled (qemu-user-static,
# binfmt-support). With a ROOT, also puts the emulator where the handler
# looks for it inside that root, so that the root's programs run chrooted.
#   foreign_cpu.sh ARCH [ROOT]
set -euo pipefail
declare -A qemu_names=([arm64]=aarch64)
name=${qemu_names[$1]:?no emulator known for $1}
[ -e /proc/sys/fs/binfmt_misc/status ] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
[ -e "/proc/sys/fs/binfmt_misc/qemu-$name" ] || update-binfmts --enable "qemu-$name"
if [ -n "${2:-}" ]; then
    interpreter=$(sed -n 's/^interpreter //p' "/proc/sys/fs/binfmt_misc/qemu-$name")
    install -D -m 755 "$(readlink -f "$interpreter")" "$2$interpreter"
fi
