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

source "$here/wine_prefix.sh"
start_wine_prefix || fail "no Wine prefix"
echo "Wine prefix: $WINEPREFIX, $("$wine" cmd /c ver | tr -d '\r' | grep .)"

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
    screen_dpi $dpi
    "$wineserver" -k 2>/dev/null || true
    WINDOW_SCALE=$(awk -v dpi=$dpi 'BEGIN { print dpi / 96 }') \
        "$here/end_to_end.sh" "$build/wine_end_to_end_$dpi.png" "$wine" "$build/src/shell/vendrasil.exe"
done
screen_dpi 96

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
