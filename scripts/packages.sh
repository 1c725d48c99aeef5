# Debian packages the project needs, and a helper that installs the missing
# ones. Sourced by scripts/run and scripts/test.

# Building and running the program.
RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev qt6-translations-l10n libgtest-dev fonts-arphic-uming)
# Everything the tests need besides: the fuzzers (clang with its runtime),
# the benchmarks (Google Benchmark, Xlib with XTest), a real X server driven
# by xdotool, the tools that build and check the Debian package, font
# set-ups without AR PL UMing for the glyph tests, and a screen reader's
# side of AT-SPI with the D-Bus tools (dbus-x11 included, whose autolaunch
# the program must use but never set off); for the self-contained edition,
# fcitx5's Qt 6 front end (bundled), debootstrap for the Debian roots it is
# built and tried in, and qemu user emulation for arm64.
TEST_PACKAGES=(clang libclang-rt-14-dev libbenchmark-dev libx11-dev libxext-dev libxtst-dev
    fonts-noto-cjk fonts-wqy-microhei fonts-dejavu-core
    xvfb xdotool xclip x11-utils imagemagick dpkg-dev lintian desktop-file-utils appstream
    python3-pyatspi at-spi2-core dbus-daemon dbus-bin dbus-x11
    fcitx5-frontend-qt6 debootstrap xz-utils qemu-user-static binfmt-support)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs those of the named packages that are not installed yet.
ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
