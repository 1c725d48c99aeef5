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
# built and tried in (qemu user emulation, for the other CPUs it is tried on,
# comes from ensure_qemu); Qt 5.15, the Qt of the Windows program, which the
# window is tested against too; sudo, for the user the run makes to take its
# root steps as an ordinary user; fast_float and Dragonbox, which convert
# numbers where the C++ library cannot (tried natively in the sanitizer
# build), and emscripten, which builds the calculation and the page for
# WebAssembly, wabt to check it, zopfli to deflate what it carries, and the browsers the page is tried in
# (WebKitGTK's through its WebDriver, for WebKit is every iPhone's engine;
# QtWebEngine 5.15, an old Chromium, through PyQt).
TEST_PACKAGES=(clang libclang-rt-14-dev libbenchmark-dev libx11-dev libxext-dev libxtst-dev libxdamage-dev
    fonts-noto-cjk fonts-wqy-microhei fonts-dejavu-core
    xvfb xdotool xclip x11-utils imagemagick dpkg-dev lintian desktop-file-utils appstream
    python3-pyatspi at-spi2-core dbus-daemon dbus-bin dbus-x11
    fcitx5-frontend-qt6 debootstrap xz-utils qtbase5-dev qttranslations5-l10n sudo
    libfast-float-dev libdragonbox-dev emscripten wabt zopfli chromium firefox-esr webkit2gtk-driver
    python3-pyqt5.qtwebengine poppler-utils)

source "$(dirname "${BASH_SOURCE[0]}")/as_root.sh"

# Lets apt install packages of another architecture of this machine's (i386,
# for Wine's 32-bit side); ensure_packages fetches its package lists.
ensure_architecture() {
    dpkg --print-foreign-architectures | grep -qx "$1" || as_root dpkg --add-architecture "$1"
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

# The mirror this machine's apt uses.
debian_mirror() {
    local mirror
    mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
    [ -n "$mirror" ] || mirror=$(awk '$1 == "deb" {print $2; exit}' /etc/apt/sources.list)
    echo "$mirror"
}

# qemu user emulation, version 10 or later, with its binfmt_misc rules: 7.2
# (bookworm) stops at the vector instructions of Debian's loong64 programs.
# Where the release has no such version, it comes from its backports.
ensure_qemu() {
    local installed candidate codename
    installed=$(dpkg-query -W -f='${Version}' qemu-user 2>/dev/null || true)
    if [ -n "$installed" ] && dpkg --compare-versions "$installed" ge 1:10 &&
        dpkg-query -W -f='${Status}' qemu-user-binfmt 2>/dev/null | grep -q 'install ok installed'; then
        return 0
    fi
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    as_root apt-get update
    candidate=$(apt-cache policy qemu-user | sed -n 's/^ *Candidate: //p')
    local from=()
    if ! dpkg --compare-versions "$candidate" ge 1:10; then
        printf 'Types: deb\nURIs: %s\nSuites: %s-backports\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$(debian_mirror)" "$codename" | as_root tee /etc/apt/sources.list.d/vendrasil-backports.sources >/dev/null
        as_root apt-get update
        from=(-t "$codename-backports")
    fi
    echo "Installing: qemu-user qemu-user-binfmt ${from[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${from[@]}" \
        qemu-user qemu-user-binfmt
}
