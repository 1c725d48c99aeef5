#!/usr/bin/env bash
# The Windows edition on 64-bit Windows, as on a Chinese PC: a 64-bit Wine
# prefix of its own (Wine's WoW64, Debian's wine64 beside wine32, whose
# 32-bit side runs the 32-bit installer and program; under qemu-i386 where
# the kernel cannot start 32-bit programs), reporting Windows 10 and then
# Windows 7 SP1. Each time the installer, run silently, puts the program
# under Program Files (x86) with its Start-menu entry and its uninstall entry
# in the 32-bit view of the registry; the Start-menu entry starts it (the
# worked example, a design at a tie, 退出 with exit code 0); the uninstaller
# leaves nothing. Then the zip edition, unpacked into a folder whose name has
# blanks and Chinese, run from there.
#   wine64_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/project.sh"
fail() { echo "wine64_test: $*" >&2; exit 1; }

wine=/usr/lib/wine/wine64 wineserver=/usr/lib/wine/wineserver64 WINEARCH=win64
source "$here/wine_prefix.sh"
trap stop_wine_prefix EXIT
start_wine_prefix || fail "no 64-bit Wine prefix"

installed="$WINEPREFIX/drive_c/Program Files (x86)/Vendrasil"
menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\砂浆配合比计算\砂浆配合比计算.lnk'
menu_folder="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/砂浆配合比计算"
uninstall_key='HKLM\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\Vendrasil'

for version in win10 win7; do
    windows_version "$version" || fail "Wine not set to $version"
    echo "== $version, 64-bit: $("$wine" cmd /c ver | tr -d '\r' | grep .), $("$wine" cmd /c 'echo %PROCESSOR_ARCHITECTURE%' | tr -d '\r')"
    install_silently "$version" || fail "installing silently"
    [ ! -e "$WINEPREFIX/drive_c/Program Files/Vendrasil" ] || fail "installed under the 64-bit Program Files"

    echo "-- the program from its Start-menu entry"
    program_end_to_end "$build/wine64_$version.png" in_chinese "$wine" start /wait "$menu"

    uninstall_silently "$version" || fail "uninstalling silently"
done

echo "== the zip edition, from a folder with blanks and Chinese"
folder='C:\砂浆 计算 工具'
unpacked="$WINEPREFIX/drive_c/砂浆 计算 工具"
mkdir -p "$unpacked"
"$here/../scripts/windows_zip.py" extract "$build/$(edition_name windows-zip)" "$unpacked"
edition=$(edition_name windows-folder)
program_end_to_end "$build/wine64_zip.png" in_chinese "$wine" "$folder\\$edition\\vendrasil.exe"
