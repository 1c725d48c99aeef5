#!/usr/bin/env bash
# Start-up under Wine without emulation. This machine's kernel cannot start
# 32-bit x86 programs, so Wine's 32-bit side, and with it the Windows
# program, runs under qemu here: emulation makes code run for the first time
# far dearer than code run again, which says little about a real PC. This
# benchmark builds the same program and label_window for x86-64, from the
# same Qt 5.15 source with the same options (cached like the 32-bit Qt), and
# runs bench/startup/wine.sh with Debian 12's 64-bit Wine, natively, in a
# Debian 12 root of its own (this machine keeps only the 32-bit Wine of the
# tests). Run by hand after building the release preset (the probe):
#   bench/startup/wine64.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-8}
build=build/windows64
source scripts/lib/packages.sh
source scripts/lib/project.sh
ensure_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 debootstrap

mkdir -p "$build"
sed -e 's/i686-w64-mingw32/x86_64-w64-mingw32/g' -e 's/^set(CMAKE_SYSTEM_PROCESSOR x86)/set(CMAKE_SYSTEM_PROCESSOR AMD64)/' \
    cmake/mingw-w64-i686.cmake >"$build/toolchain.cmake"
(
    WINDOWS_TRIPLET=x86_64-w64-mingw32 WINDOWS_TOOLCHAIN=$PWD/$build/toolchain.cmake
    VENDRASIL_CACHE=$VENDRASIL_CACHE/x86_64
    source scripts/lib/windows-deps.sh
    ensure_windows_deps
    export VENDRASIL_WINDOWS_DEPS=$WINDOWS_DEPS
    cmake --preset windows64 >/dev/null
    cmake --build --preset windows64
)

# The fonts of the machine the 32-bit benchmark runs on once scripts/test has
# run: Noto CJK and WenQuanYi besides AR PL UMing, as a Chinese PC has many.
root=$(scripts/debian_root.sh bookworm amd64 wine64,fonts-wine,xvfb,x11-utils,libxtst6,libxdamage1,fonts-noto-cjk,fonts-wqy-microhei,fonts-dejavu-core)
# What wine.sh needs, laid out as in the work tree.
bench=/tmp/vendrasil-bench
source tests/chrooted.sh
as_root rm -rf "$root$bench"
mkdir -p "$root$bench/build/release/bench" "$root$bench/bench/startup" "$root$bench/tests" "$root/tmp/.X11-unix"
cp build/release/bench/startup_probe "$root$bench/build/release/bench/"
cp bench/startup/wine.sh "$root$bench/bench/startup/"
cp tests/wine_prefix.sh tests/xvfb.sh "$root$bench/tests/"
cp "$build/src/shell/vendrasil.exe" "$build/bench/label_window.exe" "$root$bench/"
chrooted "$root" env HOME=/root WINDOWS_BUILD=. WINEARCH=win64 wine=/usr/lib/wine/wine64 \
    wineserver=/usr/lib/wine/wineserver64 "$bench/bench/startup/wine.sh" "$rounds"
as_root rm -rf "${root:?}$bench"
