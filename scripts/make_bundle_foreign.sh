#!/usr/bin/env bash
# Makes the self-contained Linux edition for another CPU: the program is
# cross-compiled at this machine's speed with Debian's cross compiler, in a
# root of this machine's architecture that holds the other CPU's packages
# beside its own (multiarch), and bundled there by make_bundle.sh. Nothing
# of the other CPU runs here. Copies the archive and the package into
# BUNDLE_DIR.
#   make_bundle_foreign.sh ARCH BUNDLE_DIR
set -euo pipefail
arch=$1
out=$2
here=$(cd "$(dirname "$0")/.." && pwd)
# The Debian release each edition is made from, and its GNU triplet. The
# new-world LoongArch port starts with forky; the rest are made from the
# oldest release this machine's scripts build from.
declare -A suites=([arm64]=bookworm [mips64el]=bookworm [loong64]=forky)
declare -A triplets=([arm64]=aarch64-linux-gnu [mips64el]=mips64el-linux-gnuabi64 [loong64]=loongarch64-linux-gnu)
suite=${suites[$arch]:?no edition is made for $arch}
triplet=${triplets[$arch]}
root=$("$here/scripts/debian_root.sh" "$suite" "$(dpkg --print-architecture)" \
    "cmake,ninja-build,pkg-config,qt6-base-dev,dpkg-dev,xz-utils,binutils,qt6-translations-l10n,g++-$triplet,$(
        printf '%s:'"$arch"',' qt6-base-dev libxcb1-dev fcitx5-frontend-qt6 | sed 's/,$//')")

# The work tree as it stands, without its builds; the build in the root is
# kept between runs, so that a second run rebuilds only what changed.
mkdir -p "$root/vendrasil"
tar -C "$here" --exclude=./build --exclude=./.git -cf - . | tar -C "$root/vendrasil" -xf -
unshare --mount --propagation private sh -c '
    mount -t proc proc "$1/proc" && exec chroot "$1" env VENDRASIL_CROSS="$3" sh -c "
        cd /vendrasil &&
        cmake -S . -B build-$2 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/debian-cross.cmake \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build build-$2 --target vendrasil &&
        scripts/make_bundle.sh build-$2 bundle-$2 $2"
' - "$root" "$arch" "$triplet"
mkdir -p "$out"
cp "$root/vendrasil/bundle-$arch"/*.tar.xz "$root/vendrasil/bundle-$arch"/*.deb "$out/"
