#!/usr/bin/env bash
# The Windows edition under Wine, in a 32-bit Wine prefix of its own that
# reports Windows 7 SP1 (made in a temporary folder, removed afterwards): the
# calculation tests, the program end to end on Xvfb at 96, 120 and 144 dpi,
# the trial sheet (its copy read back, its PDF saved through Windows' dialog),
# the zip, the installer installing and uninstalling silently; then the
# installer as a user starts it, in Chinese: refusing Vista and Windows 7
# without SP1 with its message, going on page by page on Windows 7 SP1.
#   wine_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/project.sh"
fail() { echo "wine_test: $*" >&2; exit 1; }
installer=$build/$(edition_name windows-installer)

source "$here/wine_prefix.sh"
trap stop_wine_prefix EXIT
start_wine_prefix || fail "no Wine prefix"
echo "Wine prefix: $WINEPREFIX, $("$wine" cmd /c ver | tr -d '\r' | grep .)"

echo "== calculation tests under Wine"
"$wine" "$build/tests/calc_tests.exe" --gtest_brief=1 || fail "calculation tests failed"

echo "== the program under Wine"
program_end_to_end "$build/wine_end_to_end.png" "$wine" "$build/src/shell/vendrasil.exe"

echo "== the trial sheet under Wine: the result table copied, the sheet saved as PDF through Windows' dialog"
stop_wine
sheet_folder=$build/wine_sheet
"$here/sheet_end_to_end.sh" "$sheet_folder" "Z:${sheet_folder//\//\\}\\sheet.pdf" \
    "$wine" "$build/src/shell/vendrasil.exe" || fail "the trial sheet under Wine"

# Denser screens (125 % and 150 % in Windows' display settings): the window
# grows by that factor, its units and texts with it.
for dpi in 120 144; do
    echo "== the program under Wine at $dpi dpi"
    screen_dpi $dpi
    WINDOW_SCALE=$(awk -v dpi=$dpi 'BEGIN { print dpi / 96 }') \
        program_end_to_end "$build/wine_end_to_end_$dpi.png" "$wine" "$build/src/shell/vendrasil.exe"
done
screen_dpi 96

echo "== portable zip"
zip=$build/$(edition_name windows-zip)
# Inside the prefix, which goes with it whatever fails.
unzipped=$WINEPREFIX/unzipped
mkdir "$unzipped"
"$here/../scripts/windows_zip.py" extract "$zip" "$unzipped"
cmp -s "$unzipped"/vendrasil-*/vendrasil.exe "$build/src/shell/vendrasil.exe" || fail "the zip's program differs"
grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$unzipped"/vendrasil-*/THIRD-PARTY-NOTICES.txt || fail "no notices in the zip"
[ -f "$unzipped"/vendrasil-*/LICENSE.txt ] || fail "no licence in the zip"
# Windows line ends in what a user opens in Notepad: no line without one.
for text in "$unzipped"/vendrasil-*/*.txt; do
    ! grep -q $'[^\r]$\|^$' "$text" || fail "$(basename "$text") has lines without a Windows line end"
done
echo "zip: $(ls "$unzipped"/vendrasil-* | paste -sd ' ')"
rm -rf "$unzipped"

echo "== what Windows checks before the installer runs"
# Its manifest asks for an administrator (Windows' prompt before it starts);
# it carries no Authenticode signature (the prompt names no publisher).
grep -aq 'level="requireAdministrator"' "$installer" || fail "the installer does not ask for an administrator"
security=$(i686-w64-mingw32-objdump -p "$installer" | awk '/Security Directory/ {print $3, $4}')
[ "$security" = "00000000 00000000" ] || fail "the installer has a signature directory: $security"
echo "installer: asks for an administrator, unsigned"

echo "== installer, silently"
installed="$WINEPREFIX/drive_c/Program Files/Vendrasil"
menu_folder="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/砂浆配合比计算"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vendrasil'
install_silently "Windows 7 SP1" || fail "installing silently"
uninstall_silently "Windows 7 SP1" || fail "uninstalling silently"

echo "== the installer as a user starts it, on a Chinese Windows"
# Its pages and messages read from its windows (tests/window_texts.cpp), a
# screenshot of each beside the build; keys go to the window that has the focus.
source "$here/xvfb.sh"
start_xvfb
trap 'kill "${installer_pid:-}" 2>/dev/null || true; stop_xvfb; stop_wine_prefix' EXIT
# The installer's windows go to this Xvfb: a Wine server of none is stopped.
"$wineserver" -k 2>/dev/null || true
caption="砂浆配合比计算 安装"
installer_says() {
    # Read whole: grep -q stopping early would break the pipe.
    local said
    said=$(in_chinese "$wine" "$build/tests/window_texts.exe" "$caption" 2>/dev/null | tr -d '\r')
    grep -qF "$1" <<<"$said"
}
start_installer() {
    in_chinese "$wine" "$installer" &
    installer_pid=$!
    shown_window "^$caption" 120 >/dev/null
}
# Waits for the installer to end; its exit code goes into $code.
installer_ended() {
    timeout 60 tail --pid="$installer_pid" -f /dev/null || return 1
    code=0
    wait "$installer_pid" || code=$?
    unset installer_pid
}

refusal="需要 Windows 7 SP1 或更新的 Windows"
for old in vista windows-7-without-sp1; do
    if [ "$old" = vista ]; then windows_version vista; else windows_7_without_sp1; fi
    version=$("$wine" cmd /c ver | tr -d '\r' | grep .)
    start_installer || fail "no installer window on $old"
    wait_for 60 installer_says "$refusal" || fail "the installer does not say '$refusal' on $old"
    import -window root "$build/wine_installer_$old.png"
    xdotool key Return
    installer_ended || fail "the installer did not end on $old after its message"
    [ "$code" -eq 2 ] || fail "the installer ended with code $code on $old"
    [ ! -e "$installed" ] || fail "the installer installed on $old"
    echo "$old ($version): says '$refusal…' (wine_installer_$old.png), 确定, exit code 2, nothing installed"
done
# Without a window: XP.
windows_version winxp
code=0
"$wine" "$installer" /S || code=$?
"$wineserver" -w
[ "$code" -eq 2 ] && [ ! -e "$installed" ] || fail "the installer did not refuse XP silently (exit code $code)"
echo "winxp, silently: exit code 2, nothing installed"

echo "== Windows 7 SP1: the installer goes on, page by page"
windows_version win7
start_installer || fail "no installer window on Windows 7 SP1"
for page in "许可证协议|请阅读本程序的许可证与声明：开头是中文摘要|中文摘要（各项许可证以后面的英文原文为准）|请点击“我接受”继续安装" \
    "选择安装位置|C:\\Program Files\\Vendrasil" "安装完成|关闭(&L)"; do
    IFS='|' read -ra says <<<"$page"
    for words in "${says[@]}"; do
        wait_for 120 installer_says "$words" || fail "the installer's page '${says[0]}' does not say '$words'"
    done
    import -window root "$build/wine_installer_page_${says[0]}.png"
    echo "page ${says[0]}: ${says[*]:1}"
    xdotool key Return
done
installer_ended || fail "the installer did not end after its last page"
[ "$code" -eq 0 ] && [ -f "$installed/vendrasil.exe" ] || fail "no program installed page by page (exit code $code)"
echo "installed page by page (exit code 0)"
uninstall_silently "Windows 7 SP1, after the pages" || fail "uninstalling after the pages"
