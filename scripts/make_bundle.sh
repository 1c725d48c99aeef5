#!/usr/bin/env bash
# Makes the self-contained Linux edition from a release build: the program,
# every shared library it and the Qt plugins it needs load (C and C++
# runtimes and the dynamic loader included), taken from the Debian packages
# installed on this machine (for ARCH, by default this machine's own; those
# of a cross-built program are installed beside them by multiarch), with each
# package's copyright file and a manifest of the package versions, and a
# launcher that starts the program through the bundled loader, and the
# technician's guide beside it. Writes BUNDLE_DIR/NAME/, the portable archive
# BUNDLE_DIR/NAME.tar.xz, and the portable package (packaging/editions.tsv
# names each),
# a Debian package that depends on nothing and installs the bundle under
# /opt/vendrasil with the desktop entry, icons and AppStream data.
#   make_bundle.sh BUILD_DIR BUNDLE_DIR [ARCH]
set -euo pipefail
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)
arch=${3:-$(dpkg --print-architecture)}
multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
strip=strip
[ "$arch" = "$(dpkg --print-architecture)" ] || strip=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)-strip
source "$here/scripts/lib/project.sh"
version=$PROJECT_VERSION
name=$(edition_name linux-folder "$arch")
bundle=$out/$name
qt_plugins=/usr/lib/$multiarch/qt6/plugins
# The X11 platform, the input methods users type Chinese with (the
# toolkit's compose and IBus plugins and fcitx5's Qt 6 front end), and the
# system's printers through CUPS for the trial sheet.
plugins=(platforms/libqxcb.so platforminputcontexts/libcomposeplatforminputcontextplugin.so
    platforminputcontexts/libibusplatforminputcontextplugin.so
    platforminputcontexts/libfcitx5platforminputcontextplugin.so
    printsupport/libcupsprintersupport.so)

archive=$out/$(edition_name linux "$arch")
rm -rf "$bundle" "$archive"
mkdir -p "$bundle/bin" "$bundle/lib" "$bundle/share/doc"
install -m 755 "$build/src/shell/vendrasil" "$bundle/bin/vendrasil"
"$strip" "$bundle/bin/vendrasil"
# The trial sheet's printing, loaded when it first prints, from lib/vendrasil
# beside the folder the program runs from (the loader's, lib/).
install -D -m 644 "$build/lib/vendrasil/libvendrasil_printing.so" "$bundle/lib/vendrasil/libvendrasil_printing.so"
"$strip" "$bundle/lib/vendrasil/libvendrasil_printing.so"
for plugin in "${plugins[@]}"; do
    install -D -m 644 "$qt_plugins/$plugin" "$bundle/plugins/$plugin"
done
install -m 755 "$here/packaging/bundle/vendrasil" "$bundle/vendrasil"
# Qt finds its plugins beside the directory it runs from, which is the
# loader's: lib/.
printf '[Paths]\nPrefix = ..\nPlugins = plugins\n' >"$bundle/lib/qt.conf"

# Every library the program and the plugins load, found where the loader
# looks on Debian (read from the objects, so that a program of another CPU is
# bundled as well as one of this machine's), and the loader itself.
search=("/lib/$multiarch" "/usr/lib/$multiarch" /lib /usr/lib)
interpreter=$(readelf -lW "$bundle/bin/vendrasil" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
[ -n "$interpreter" ] || { echo "make_bundle: the program names no loader" >&2; exit 1; }
libraries=("$interpreter")
declare -A seen=(["$(basename "$interpreter")"]=1)
queue=("$bundle/bin/vendrasil" "$bundle/lib/vendrasil/libvendrasil_printing.so" "$bundle"/plugins/*/*.so)
while [ ${#queue[@]} -gt 0 ]; do
    object=${queue[0]}
    queue=("${queue[@]:1}")
    for needed in $(readelf -dW "$object" | sed -n 's/.*(NEEDED).*\[\(.*\)]$/\1/p'); do
        [ -z "${seen[$needed]:-}" ] || continue
        seen[$needed]=1
        found=
        for directory in "${search[@]}"; do
            [ -e "$directory/$needed" ] && { found=$directory/$needed; break; }
        done
        [ -n "$found" ] || { echo "make_bundle: $object needs $needed, found nowhere" >&2; exit 1; }
        libraries+=("$found")
        queue+=("$found")
    done
done
packages=()
for library in "${libraries[@]}"; do
    real=$(readlink -f "$library")
    cp "$real" "$bundle/lib/$(basename "$library")"
    # The package that installed it, under its merged-/usr name or the other.
    package=$(dpkg -S "$real" 2>/dev/null || dpkg -S "${real#/usr}" 2>/dev/null || dpkg -S "/usr$real" 2>/dev/null) \
        || { echo "make_bundle: no package has $real" >&2; exit 1; }
    packages+=("${package%%: *}")
done
for plugin in "${plugins[@]}"; do
    package=$(dpkg -S "$qt_plugins/$plugin")
    packages+=("${package%%: *}")
done
mapfile -t packages < <(printf '%s\n' "${packages[@]}" | sort -u)

# Licences and where the sources are: each package's copyright file, and a
# manifest of binary package, version, source package and source version.
{
    echo "# Debian packages this bundle was made from ($arch), $(date -u +%Y-%m-%d)."
    echo "# package version source source-version; sources: https://snapshot.debian.org/package/SOURCE/SOURCE-VERSION/"
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${binary:Package} ${Version} ${source:Package} ${source:Version}\n' "$package"
        mkdir -p "$bundle/share/doc/${package%%:*}"
        cp "/usr/share/doc/${package%%:*}/copyright" "$bundle/share/doc/${package%%:*}/copyright"
    done
} >"$bundle/share/doc/MANIFEST"
cp "$here/LICENSE" "$bundle/share/doc/LICENSE"
# The guide beside the launcher, where the technician who unpacked it looks.
install -m 644 "$(guide_in_build "$build")" "$bundle/$GUIDE_NAME"

tar -C "$out" -cJf "$archive" "$name"
echo "$archive: $(du -m "$archive" | cut -f1) MB, ${#libraries[@]} libraries from ${#packages[@]} packages"

# The package: the same desktop id as the native package, which it replaces
# (one calculator on a system); `vendrasil` on the PATH is a link to the
# launcher.
id=io.github.vendrasil.vendrasil
stage=$out/deb
rm -rf "$stage"
mkdir -p "$stage/opt" "$stage/usr/bin" "$stage/usr/share/applications" "$stage/usr/share/metainfo" \
    "$stage/usr/share/doc/vendrasil-portable"
cp -a "$bundle" "$stage/opt/vendrasil"
ln -s /opt/vendrasil/vendrasil "$stage/usr/bin/vendrasil"
install -m 644 "$here/packaging/$id.desktop" "$stage/usr/share/applications/"
install -m 644 "$here/packaging/$id.metainfo.xml" "$stage/usr/share/metainfo/"
for size in 48x48 128x128 256x256; do
    install -D -m 644 "$here/packaging/icons/$size/vendrasil.png" "$stage/usr/share/icons/hicolor/$size/apps/$id.png"
done
install -m 644 "$here/packaging/copyright" "$stage/usr/share/doc/vendrasil-portable/copyright"
install -m 644 "$(guide_in_build "$build")" "$stage/usr/share/doc/vendrasil-portable/$GUIDE_NAME"
# Its control data are CPack's, from the table both packages share
# (packaging/package_fields.cmake).
deb=$out/$(edition_name portable-deb "$arch")
VENDRASIL_PORTABLE_STAGE=$stage VENDRASIL_PORTABLE_VERSION=$version VENDRASIL_PORTABLE_ARCH=$arch \
    VENDRASIL_PORTABLE_OUT=$out/cpack VENDRASIL_PORTABLE_FILE=$(basename "$deb") \
    cpack --config "$here/packaging/portable.cmake" >/dev/null
mv "$out/cpack/$(basename "$deb")" "$deb"
rm -rf "$out/cpack"
rm -rf "$stage"
echo "$deb: $(du -m "$deb" | cut -f1) MB"
