#!/usr/bin/env bash
# Makes the self-contained Linux edition for another CPU (arm64): the
# program is built inside a Debian root of that CPU, under qemu user
# emulation, against Debian's packages for it, and bundled there by
# make_bundle.sh. Copies the archive and the package into BUNDLE_DIR.
#   make_bundle_foreign.sh ARCH BUNDLE_DIR
set -euo pipefail
arch=$1
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
root=$("$here/scripts/debian_root.sh" bookworm "$arch" \
    g++,cmake,ninja-build,pkg-config,qt6-base-dev,qt6-translations-l10n,libxcb1-dev,fcitx5-frontend-qt6,binutils,xz-utils,dpkg-dev)
"$here/scripts/foreign_cpu.sh" "$arch" "$root"

# The work tree as it stands, without its builds; the build in the root is
# kept between runs, so that a second run rebuilds only what changed.
mkdir -p "$root/vendrasil"
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/vendrasil" -xf -
unshare --mount --propagation private sh -c '
    mount -t proc proc "$1/proc" && exec chroot "$1" sh -c "
        cd /vendrasil &&
        cmake -S . -B build-$2 -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build build-$2 --target vendrasil &&
        scripts/make_bundle.sh build-$2 bundle-$2"
' - "$root" "$arch"
mkdir -p "$out"
cp "$root/vendrasil/bundle-$arch"/*.tar.xz "$root/vendrasil/bundle-$arch"/*.deb "$out/"
