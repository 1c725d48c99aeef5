#!/usr/bin/env bash
# The Windows edition under Wine, in a 32-bit Wine prefix of its own that
# reports Windows 7 SP1 (made in a temporary folder, removed afterwards): the
# calculation tests, the program end to end on Xvfb at 96, 120 and 144 dpi,
# the zip, the installer installing and uninstalling silently, and refusing
# a Windows older than 7 SP1.
#   wine_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "wine_test: $*" >&2; exit 1; }

wine=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all WINEARCH=win32
# No Mono or Gecko: the program needs neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

# Registry values, as regedit takes them (UTF-16).
set_registry() {
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; printf '%s\r\n' "$@"; } \
        | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/values.reg"
    "$wine" regedit /S "Z:${WINEPREFIX//\//\\}\\values.reg" || fail "regedit failed"
    "$wineserver" -w
}
windows_version() {
    set_registry '[HKEY_CURRENT_USER\Software\Wine]' "\"Version\"=\"$1\""
}

echo "Wine prefix: $WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
"$wineserver" -w
windows_version win7
version=$("$wine" cmd /c ver | tr -d '\r' | grep .)
echo "Windows version: $version"
[[ $version == *" 6.1.7601"* ]] || fail "the prefix is not Windows 7 SP1"
# The Song face: AR PL UMing stands in for SimSun (宋体), as on a Chinese
# Windows. Wine's own Tahoma keeps the default font's Latin letters their size.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/wine/fonts/tahoma*.ttf "$fonts"/
set_registry '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"SimSun"="AR PL UMing CN"' \
    '"宋体"="AR PL UMing CN"'

echo "== calculation tests under Wine"
"$wine" "$build/tests/calc_tests.exe" --gtest_brief=1 || fail "calculation tests failed"

echo "== the program under Wine"
# A Wine server started without a display would keep serving windows to none:
# the next program starts a new one on the test's Xvfb.
"$wineserver" -k 2>/dev/null || true
"$here/end_to_end.sh" "$build/wine_end_to_end.png" "$wine" "$build/src/shell/vendrasil.exe"

# Denser screens (125 % and 150 % in Windows' display settings): the window
# grows by that factor, its units and texts with it.
for dpi in 120 144; do
    echo "== the program under Wine at $dpi dpi"
    set_registry '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x $dpi)"
    "$wineserver" -k 2>/dev/null || true
    WINDOW_SCALE=$(awk -v dpi=$dpi 'BEGIN { print dpi / 96 }') \
        "$here/end_to_end.sh" "$build/wine_end_to_end_$dpi.png" "$wine" "$build/src/shell/vendrasil.exe"
done
set_registry '[HKEY_CURRENT_USER\Control Panel\Desktop]' '"LogPixels"=dword:00000060'

echo "== portable zip"
zip=$(ls "$build"/vendrasil-*-windows.zip)
unzipped=$(mktemp -d)
python3 -m zipfile -e "$zip" "$unzipped"
cmp -s "$unzipped"/vendrasil-*/vendrasil.exe "$build/src/shell/vendrasil.exe" || fail "the zip's program differs"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unzipped"/vendrasil-*/THIRD-PARTY-NOTICES.txt || fail "no notices in the zip"
[ -f "$unzipped"/vendrasil-*/LICENSE.txt ] || fail "no licence in the zip"
# Windows line ends in what a user opens in Notepad: no line without one.
for text in "$unzipped"/vendrasil-*/*.txt; do
    ! grep -q $'[^\r]$\|^$' "$text" || fail "$(basename "$text") has lines without a Windows line end"
done
echo "zip: $(ls "$unzipped"/vendrasil-* | paste -sd ' ')"
rm -rf "$unzipped"

echo "== installer, silently"
installer=$(ls "$build"/vendrasil-*-setup.exe)
installed="$WINEPREFIX/drive_c/Program Files/Vendrasil"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/砂浆配合比计算.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrasil'
"$wine" "$installer" /S || fail "the installer failed"
"$wineserver" -w
[ -f "$installed/vendrasil.exe" ] || fail "no $installed/vendrasil.exe"
cmp -s "$installed/vendrasil.exe" "$build/src/shell/vendrasil.exe" || fail "the installed program differs"
[ -f "$shortcut" ] || fail "no Start-menu entry"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$installed/THIRD-PARTY-NOTICES.txt" \
    || fail "no notices of what the program links in beside it"
"$wine" reg query "$key" /v DisplayName >/dev/null 2>&1 || fail "no uninstall entry"
echo "installed: $(ls "$installed" | paste -sd ' '), Start-menu entry, uninstall entry"

"$wine" "$installed/uninstall.exe" /S || fail "the uninstaller failed"
"$wineserver" -w
[ ! -e "$installed" ] || fail "left behind: $(find "$installed")"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
! "$wine" reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is left"
echo "uninstalled: nothing left"

echo "== the installer on Windows older than 7 SP1"
for old in vista winxp; do
    windows_version $old
    code=0
    "$wine" "$installer" /S || code=$?
    "$wineserver" -w
    [ "$code" -ne 0 ] || fail "the installer reported success on $old"
    [ ! -e "$installed" ] || fail "the installer installed on $old"
    echo "$old: refused (exit code $code), nothing installed"
done
