#!/usr/bin/env bash
# Makes the self-contained Linux edition for another CPU: the program and
# its tests are cross-compiled at this machine's speed with Debian's cross
# compiler, in a root of this machine's architecture that holds the other
# CPU's packages beside its own (multiarch); the calculation tests run on
# that CPU under qemu user emulation, and only then is the program bundled
# there by make_bundle.sh. Copies the archive and the package into
# BUNDLE_DIR. With --roots, only makes the roots for every CPU (they are
# cached), and prints nothing else.
#   make_bundle_foreign.sh ARCH BUNDLE_DIR
#   make_bundle_foreign.sh --roots
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# The Debian release each edition is made from (its GNU triplet is its
# build preset's, in CMakePresets.json). The
# new-world LoongArch port starts with forky; the others are made from
# bookworm, whose C library is the oldest they can carry. Each CPU has a root
# of its own: fcitx5's Qt front end is installable for one CPU at a time.
declare -A suites=([arm64]=bookworm [mips64el]=bookworm [loong64]=forky)

# The GNU triplet of ARCH's build preset: its cross compiler's name.
triplet_of() {
    python3 -c 'import json, sys
presets = json.load(open(sys.argv[1]))["configurePresets"]
print(next(p["environment"]["VENDRASIL_CROSS"] for p in presets if p["name"] == sys.argv[2]))' \
        "$here/CMakePresets.json" "$1"
}

# What runs here, and what is built against.
own_packages=cmake,ninja-build,pkg-config,qt6-base-dev,dpkg-dev,xz-utils,binutils,qt6-translations-l10n
other_packages=(qt6-base-dev libxcb1-dev fcitx5-frontend-qt6 libgtest-dev)

# Prints the path of the root for ARCH, made if it is not there yet.
root_for() {
    local arch=$1 packages package triplet
    triplet=$(triplet_of "$arch") || return 1
    packages=$own_packages,g++-$triplet
    for package in "${other_packages[@]}"; do packages+=",$package:$arch"; done
    "$here/scripts/debian_root.sh" "${suites[$arch]:?no edition is made for $arch}" "$(dpkg --print-architecture)" \
        "$packages"
}

if [ "${1:-}" = --roots ]; then
    pids=()
    for arch in "${!suites[@]}"; do
        root_for "$arch" >/dev/null &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do wait "$pid" || status=1; done
    exit $status
fi

arch=$1
out=$2
root=$(root_for "$arch")

# The work tree as it stands, without its builds; the build in the root is
# kept between runs, so that a second run rebuilds only what changed. What
# the tree no longer has goes from the copy too: a header left behind there
# would be found before its new place.
source "$here/tests/chrooted.sh"
as_root mkdir -p "$root/vendrasil"
as_root find "$root/vendrasil" -mindepth 1 -maxdepth 1 ! -name 'build-*' ! -name 'bundle-*' -exec rm -rf {} +
tar -C "$here" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . | as_root tar -C "$root/vendrasil" --no-same-owner -xf -
"$here/scripts/foreign_cpu.sh" "$arch"
# The architecture's presets (the hidden "cross" one's settings, its triplet)
# build into build-ARCH and run the calculation's tests under emulation.
chrooted "$root" sh -c '
    cd /vendrasil &&
    cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" &&
    ctest --preset "$1" &&
    scripts/make_bundle.sh "build-$1" "bundle-$1" "$1"' - "$arch"
# This version's files only: the folder keeps those of earlier versions.
source "$here/scripts/lib/project.sh"
mkdir -p "$out"
cp "$root/vendrasil/bundle-$arch/$(edition_name linux "$arch")" \
    "$root/vendrasil/bundle-$arch/$(edition_name portable-deb "$arch")" "$out/"
