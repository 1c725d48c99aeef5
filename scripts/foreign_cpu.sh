#!/usr/bin/env bash
# Lets this machine run programs of another CPU (arm64, loong64, mips64el,
# and i386 where the kernel cannot run them itself) through qemu user
# emulation: binfmt_misc mounted and qemu's handler for that CPU registered as
# qemu-user-binfmt describes it. The handler is opened
# when it is registered (flag F), so that programs of that CPU run inside any
# root too, chrooted or not.
#   foreign_cpu.sh ARCH
set -euo pipefail
source "$(dirname "$0")/lib/as_root.sh"
declare -A qemu_names=([arm64]=aarch64 [loong64]=loongarch64 [mips64el]=mips64el [i386]=i386)
name=${qemu_names[$1]:?no emulator known for $1}
[ -e /proc/sys/fs/binfmt_misc/status ] || as_root mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
if [ "$1" = i386 ]; then
    # qemu-user-binfmt leaves out the CPUs an amd64 kernel runs by itself:
    # this is qemu's own rule for 32-bit x86 programs.
    rule=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:'
    rule+='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F'
else
    rule=$(grep -v '^#' "/usr/lib/binfmt.d/qemu-$name.conf")
fi
[[ $rule == *:*F ]] || { echo "foreign_cpu: qemu-user-binfmt's qemu-$name has no flag F" >&2; exit 1; }
entry=/proc/sys/fs/binfmt_misc/qemu-$name
# A handler registered before, by an older qemu or without flag F, makes way.
interpreter=$(echo "$rule" | cut -d: -f7)
if [ -e "$entry" ] && ! { grep -qx "interpreter $interpreter" "$entry" && grep -q '^flags: .*F' "$entry"; }; then
    echo -1 | as_root tee "$entry" >/dev/null
fi
[ -e "$entry" ] || echo "$rule" | as_root tee /proc/sys/fs/binfmt_misc/register >/dev/null
