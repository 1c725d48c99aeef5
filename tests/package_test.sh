#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and against the installed
# packages, unpacks it into a scratch root and starts the program from there
# until its window appears.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
fail() { echo "package_test: $*" >&2; exit 1; }

cd "$build"
rm -rf package
cpack -G DEB >/dev/null
deb=$(ls package/vendrasil_*.deb)
echo "package: $deb"

# lintian says so when run as root; its verdict is what counts.
lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian reports errors"

# The package asks for the Qt the program links, and no other.
linked=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/bin/vendrasil | strings | grep -o 'libQt[56]Core' | head -n 1)
other=qt6; [ "$linked" = libQt6Core ] && other=qt5
relations=$(dpkg-deb -f "$deb" Depends Recommends)
! grep -qi "$other" <<<"$relations" || fail "built with ${linked#lib}, it asks for $other: $relations"
echo "Qt: links ${linked#lib}; asks for: $(grep -oiE 'q[a-z0-9-]*' <<<"$relations" | sort -u | paste -sd ' ')"

# Every dependency is a package this machine can install.
apt-get install --simulate --no-download "./$deb" >/dev/null || fail "dependencies cannot be satisfied"

root=$(mktemp -d)
source "$(dirname "$0")/xvfb.sh"
cleanup() {
    kill "${app:-}" 2>/dev/null || true
    stop_xvfb
    rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root"
id=io.github.vendrasil.vendrasil
for file in usr/bin/vendrasil usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/128x128/apps/$id.png usr/share/doc/vendrasil/copyright \
    usr/lib/vendrasil/libvendrasil_printing.so; do
    [ -e "$root/$file" ] || fail "missing /$file"
done
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "invalid desktop entry"
# No warnings, not even pedantic ones; no network here. Its verdict is read in
# UTF-8 whatever the caller's locale: in the C locale its mark comes out as "?".
validation=$(LC_ALL=C.UTF-8 appstreamcli validate --pedantic --no-net --no-color "$root/usr/share/metainfo/$id.metainfo.xml") \
    || { echo "$validation"; fail "invalid AppStream metadata"; }
[ "$(tail -n 1 <<<"$validation")" = "✔ Validation was successful." ] || { echo "$validation"; fail "AppStream remarks"; }
echo "AppStream: $(tail -n 1 <<<"$validation")"

start_xvfb
"$root/usr/bin/vendrasil" &
app=$!
program_window >/dev/null || fail "no window appeared"
kill -0 "$app" || fail "the installed program ended early"
echo "installed program shows its window"
