# The Windows side's libraries, cross-built once from Debian's own source
# packages: a static Qt (Core, Gui, Widgets, PrintSupport) and GoogleTest. Sourced by
# scripts/test-windows; the versions and options live here and nowhere else.
#
# The build goes to a cache outside the work tree, named after a hash of
# everything that shapes it (this file, the toolchain file, the compiler's
# version), and is reused while that hash matches.

QT_SOURCE_PACKAGE=qtbase-opensource-src
QT_SOURCE_VERSION=5.15.8+dfsg-11+deb12u3
GTEST_SOURCE_PACKAGE=googletest
GTEST_SOURCE_VERSION=1.12.1-0.2

# The program is 32-bit; a start-up benchmark under 64-bit Wine builds the
# same for x86-64 (bench/startup/wine64.sh), with a toolchain file of its own.
WINDOWS_TRIPLET=${WINDOWS_TRIPLET:-i686-w64-mingw32}
source "$(dirname "${BASH_SOURCE[0]}")/project.sh"
WINDOWS_TOOLCHAIN=${WINDOWS_TOOLCHAIN:-$PROJECT_ROOT/cmake/mingw-w64-i686.cmake}

# Qt 5.15 is the last Qt that runs on Windows 7 SP1 and 8.1; Linux stays on
# Qt 6. Only what the calculator uses of it, with every third-party library
# bundled so that nothing of the Linux side leaks in, the C++ runtime linked
# in, and optimised for size: the program is one file, carried to offline PCs.
# The program is a window of group boxes, labels, edit boxes and buttons in
# the classic Windows style, with their context menus, tooltips, drag and
# drop, input methods and accessibility; it draws with the system's own font
# engine and shows one PNG picture.
QT_OPTIONS=(
    -opensource -confirm-license
    -xplatform win32-g++ -device-option CROSS_COMPILE=$WINDOWS_TRIPLET-
    -static -static-runtime -release -optimize-size
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-pkg-config
    -qt-zlib -qt-libpng -qt-harfbuzz -qt-pcre -no-libjpeg -no-freetype
    # Debian's source leaves out src/3rdparty/wintab.
    -no-feature-tabletevent
    # Modules it does not link.
    -no-feature-sql -no-feature-network -no-feature-testlib
    -no-feature-concurrent -no-feature-xml
    # The texts are UTF-8 and UTF-16: no legacy code pages, no document writers.
    -no-feature-codecs -no-feature-big_codecs
    -no-feature-textodfwriter -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    # Images other than PNG, animations, the tray, state machines (the trial
    # sheet prints, with a preview, and saves PDF through a file dialog).
    -no-feature-gif -no-feature-ico -no-feature-movie -no-feature-systemtrayicon
    -no-feature-statemachine
    # Other styles (the program sets the classic one) and style sheets.
    -no-feature-style-windowsvista -no-feature-style-fusion -no-feature-style-stylesheet
    # Widgets and dialogs it never shows.
    -no-feature-dial -no-feature-lcdnumber
    -no-feature-splashscreen -no-feature-syntaxhighlighter -no-feature-textbrowser
    -no-feature-columnview -no-feature-undoview -no-feature-undogroup -no-feature-keysequenceedit
    -no-feature-fontcombobox -no-feature-fontdialog -no-feature-colordialog
    -no-feature-wizard -no-feature-mdiarea -no-feature-dockwidget
    -no-feature-inputdialog -no-feature-errormessage -no-feature-progressdialog
    -no-feature-commandlinkbutton -no-feature-tablewidget -no-feature-treewidget -no-feature-listwidget
    -no-feature-datawidgetmapper -no-feature-graphicseffect
    -no-feature-toolbox -no-feature-scroller
)
GTEST_OPTIONS=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_GMOCK=OFF
    -DBUILD_SHARED_LIBS=OFF
    -Dgtest_disable_pthreads=OFF
)

# Wine's 32-bit side runs the program, its 64-bit side (with the 32-bit one)
# stands for 64-bit Windows; locales makes the Chinese locale Wine is run in.
# Debian's Qt 5 gives the notices the copyright file of the Qt the program is
# built from.
WINDOWS_PACKAGES=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
    libqt5core5a qttranslations5-l10n make perl python3 dpkg-dev binutils wine32:i386 wine64 nsis
    xvfb xdotool xclip imagemagick fonts-arphic-uming fonts-wine locales)

windows_deps_key() {
    {
        declare -p QT_SOURCE_VERSION GTEST_SOURCE_VERSION QT_OPTIONS GTEST_OPTIONS
        cat "$WINDOWS_TOOLCHAIN"
        "$WINDOWS_TRIPLET-g++-posix" --version | head -n 1
    } | sha256sum | cut -c1-16
}

# Lets apt fetch source packages from the archive and suite the machine
# already uses.
ensure_source_entries() {
    if apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then return 0; fi
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            | as_root tee /etc/apt/sources.list.d/vendrasil-deb-src.sources >/dev/null
    elif grep -qs '^deb ' /etc/apt/sources.list; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
            | as_root tee /etc/apt/sources.list.d/vendrasil-deb-src.list >/dev/null
    else
        echo "no Debian sources list to follow" >&2
        return 1
    fi
    as_root apt-get update
}

# Where the libraries of this version and these options go, once built.
windows_deps_prefix() {
    echo "$VENDRASIL_CACHE/windows-$(windows_deps_key)"
}

# The source packages, downloaded into the cache beside the build (apt's
# work, done while nothing else in the run uses apt); nothing when the
# libraries are built already or the sources are there.
WINDOWS_SOURCES=$VENDRASIL_CACHE/windows-sources
fetch_windows_sources() {
    [ -f "$(windows_deps_prefix)/.complete" ] && return 0
    [ -f "$WINDOWS_SOURCES/${QT_SOURCE_PACKAGE}_${QT_SOURCE_VERSION}.dsc" ] &&
        [ -f "$WINDOWS_SOURCES/${GTEST_SOURCE_PACKAGE}_${GTEST_SOURCE_VERSION}.dsc" ] && return 0
    ensure_source_entries
    mkdir -p "$WINDOWS_SOURCES"
    (cd "$WINDOWS_SOURCES" &&
        apt-get source --download-only "$QT_SOURCE_PACKAGE=$QT_SOURCE_VERSION" \
            "$GTEST_SOURCE_PACKAGE=$GTEST_SOURCE_VERSION" >/dev/null)
}

# Builds what is missing from the fetched sources (a work folder removed
# whatever fails); sets WINDOWS_DEPS to the prefix holding both.
ensure_windows_deps() {
    WINDOWS_DEPS=$(windows_deps_prefix)
    if [ -f "$WINDOWS_DEPS/.complete" ]; then
        echo "Windows libraries: $WINDOWS_DEPS (cached)"
        return 0
    fi
    fetch_windows_sources
    echo "Windows libraries: building into $WINDOWS_DEPS"
    # Builds for other versions or options are of no further use.
    find "$VENDRASIL_CACHE" -maxdepth 1 -name 'windows-*' ! -name windows-sources -exec rm -rf {} +
    mkdir -p "$WINDOWS_DEPS"
    local work started=$SECONDS
    work=$(mktemp -d)
    (
        trap 'rm -rf "$work"' EXIT
        build_windows_deps "$work"
    ) || return 1
    echo "Windows libraries: built in $((SECONDS - started)) s"
}

build_windows_deps() {
    local work=$1
    # The installed Qt remembers its toolchain file: it gets a copy of its own.
    cp "$WINDOWS_TOOLCHAIN" "$WINDOWS_DEPS/toolchain.cmake" || return 1

    # A download cut short fails here, and is made again by the next run.
    dpkg-source --no-check -x "$WINDOWS_SOURCES/${GTEST_SOURCE_PACKAGE}_${GTEST_SOURCE_VERSION}.dsc" "$work/googletest" \
        >/dev/null || { rm -rf "$WINDOWS_SOURCES"; return 1; }
    cmake -S "$work/googletest" -B "$work/googletest-build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_DEPS/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$WINDOWS_DEPS" \
        "${GTEST_OPTIONS[@]}" >/dev/null || return 1
    cmake --build "$work/googletest-build" || return 1
    cmake --install "$work/googletest-build" >/dev/null || return 1

    dpkg-source --no-check -x "$WINDOWS_SOURCES/${QT_SOURCE_PACKAGE}_${QT_SOURCE_VERSION}.dsc" "$work/qtbase" \
        >/dev/null || { rm -rf "$WINDOWS_SOURCES"; return 1; }
    mkdir "$work/qtbase-build" || return 1
    # configure builds qmake with make: in parallel too.
    (cd "$work/qtbase-build" && MAKEFLAGS=-j"$(nproc)" "$work/qtbase/configure" -prefix "$WINDOWS_DEPS" "${QT_OPTIONS[@]}") \
        >"$work/qtbase-configure.log" 2>&1 || { tail -n 60 "$work/qtbase-configure.log"; return 1; }
    make -C "$work/qtbase-build" -j"$(nproc)" >"$work/qtbase-build.log" 2>&1 \
        || { grep -m 20 -B 5 'error:' "$work/qtbase-build.log"; tail -n 20 "$work/qtbase-build.log"; return 1; }
    make -C "$work/qtbase-build" install >/dev/null || return 1

    touch "$WINDOWS_DEPS/.complete"
}
