#!/usr/bin/env bash
# The Windows edition under Wine, in a Wine prefix of its own (made in a
# temporary folder, removed afterwards): the calculation tests, the program
# end to end on Xvfb, and the installer installing and uninstalling silently.
#   wine_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "wine_test: $*" >&2; exit 1; }

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEPREFIX
WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko: the program needs neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT

echo "Wine prefix: $WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot failed"
"$wineserver" -w
# The Song face: AR PL UMing stands in for SimSun (宋体), as on a Chinese
# Windows. Wine's own Tahoma keeps the default font's Latin letters their size.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/wine/fonts/tahoma*.ttf "$fonts"/
{
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"SimSun"="AR PL UMing CN"\r\n"宋体"="AR PL UMing CN"\r\n'
} | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/song.reg"
"$wine" regedit /S "Z:${WINEPREFIX//\//\\}\\song.reg" || fail "cannot register the Song face"
"$wineserver" -w

echo "== calculation tests under Wine"
"$wine" "$build/tests/calc_tests.exe" --gtest_brief=1 || fail "calculation tests failed"

echo "== the program under Wine"
# A Wine server started without a display would keep serving windows to none:
# the next program starts a new one on the test's Xvfb.
"$wineserver" -k 2>/dev/null || true
"$here/end_to_end.sh" "$build/wine_end_to_end.png" "$wine" "$build/src/shell/vendrasil.exe"

echo "== portable zip"
zip=$(ls "$build"/vendrasil-*-windows.zip)
unzipped=$(mktemp -d)
python3 -m zipfile -e "$zip" "$unzipped"
cmp -s "$unzipped"/vendrasil-*/vendrasil.exe "$build/src/shell/vendrasil.exe" || fail "the zip's program differs"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unzipped"/vendrasil-*/THIRD-PARTY-NOTICES.txt || fail "no notices in the zip"
[ -f "$unzipped"/vendrasil-*/LICENSE.txt ] || fail "no licence in the zip"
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
