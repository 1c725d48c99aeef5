# A 32-bit Wine prefix of its own (64-bit where the caller sets wine,
# wineserver and WINEARCH=win64 for wine64) that reports Windows 7 SP1, with
# AR PL UMing standing in for SimSun (宋体) as on a Chinese Windows, made in a
# temporary folder. Sourced by the tests and benchmarks that run the Windows
# program; start_wine_prefix exports WINEPREFIX and sets $wine and
# $wineserver, stop_wine_prefix removes it (the caller's EXIT trap calls it).

wine=${wine:-/usr/lib/wine/wine}
wineserver=${wineserver:-/usr/lib/wine/wineserver}

# Stops the Wine server and waits until it is gone, not still going down.
stop_wine() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

# Registry values, as regedit takes them (UTF-16). Seen once in a whole run,
# never alone: regedit failing between two steps of the 64-bit test, with no
# word of why. Wine is then stopped and regedit run once more, and the test
# says so; a second failure fails it.
set_registry() {
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; printf '%s\r\n' "$@"; } \
        | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/values.reg"
    local attempt status
    for attempt in 1 2; do
        status=0
        "$wine" regedit /S "Z:${WINEPREFIX//\//\\}\\values.reg" || status="regedit: $?"
        if [ "$status" = 0 ]; then
            "$wineserver" -w && return 0
            status="wineserver -w: $?"
        fi
        echo "wine: the registry's $1 not set ($status), attempt $attempt" >&2
        stop_wine
    done
    return 1
}

windows_version() {
    set_registry '[HKEY_CURRENT_USER\Software\Wine]' "\"Version\"=\"$1\""
}

# Windows 7 before its Service Pack 1 (6.1.7600), which Wine has no name for:
# the version as the system's registry tells it, in the 64-bit view and in
# the 32-bit view of a 64-bit prefix.
windows_7_without_sp1() {
    local key values=()
    for key in 'HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion' \
        'HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows NT\CurrentVersion'; do
        values+=("[$key]" '"CurrentVersion"="6.1"' '"CurrentBuild"="7600"' '"CurrentBuildNumber"="7600"'
            '"CSDVersion"=""')
    done
    set_registry '[HKEY_CURRENT_USER\Software\Wine]' '"Version"=-' "${values[@]}" \
        '[HKEY_LOCAL_MACHINE\System\CurrentControlSet\Control\Windows]' '"CSDVersion"=dword:00000000'
}

# Runs a Windows program as on a Chinese Windows (code page 936, Chinese
# dialogs, SimSun for the default dialog font): Wine takes the locale from
# the environment, from a Chinese locale made for the prefix.
# Exported, so that a test script run from here (end_to_end.sh) can start
# its program so too.
in_chinese() {
    LOCPATH=$WINEPREFIX/locale LANG=zh_CN.UTF-8 LC_ALL= LANGUAGE= "$@"
}
export -f in_chinese

# The screen's density in dots per inch (96 is 100 %).
screen_dpi() {
    set_registry '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf %08x "$1")"
}

# The program end to end (tests/end_to_end.sh SCREENSHOT COMMAND...) on the
# test's Xvfb: a Wine server started without a display would keep serving
# windows to none, so the running one is stopped and the program starts anew.
# Where Wine shows no window at all (seen now and then in whole runs, never
# when the step ran alone: a launch that failed, or a program that ran
# without a window for 30 s), Wine is stopped and the test run once more;
# a wrong figure or exit code is never given a second try.
program_end_to_end() {
    local attempt status
    for attempt in 1 2; do
        # The server gone before the program's own starts.
        stop_wine
        status=0
        "$(dirname "${BASH_SOURCE[0]}")/end_to_end.sh" "$@" || status=$?
        [ "$status" -eq 3 ] && [ "$attempt" -eq 1 ] || return "$status"
        echo "wine: no window appeared; Wine stopped, the program started once more"
    done
}

# The installer run silently, then what it put in place: the program and the
# guide under $installed (the build's in $build), the Start-menu folder
# $menu_folder with the program's entry and the guide's, the uninstall entry
# $uninstall_key. $1 names the Windows in messages. Succeeds or says why.
install_silently() {
    in_chinese "$wine" "$build/$(edition_name windows-installer)" /S || { echo "the installer failed on $1"; return 1; }
    "$wineserver" -w
    cmp -s "$installed/vendrasil.exe" "$build/src/shell/vendrasil.exe" \
        || { echo "no program as built in $installed on $1"; return 1; }
    [ "$(LC_ALL=C ls "$menu_folder" 2>&1 | paste -sd ' ')" = "使用说明.lnk 砂浆配合比计算.lnk" ] \
        || { echo "the Start-menu folder holds: $(ls "$menu_folder" 2>&1 | paste -sd ' ') on $1"; return 1; }
    cmp -s "$installed/$GUIDE_NAME" "$(guide_in_build "$build")" \
        || { echo "the guide is not installed beside the program on $1"; return 1; }
    grep -q "GNU LESSER GENERAL PUBLIC LICENSE" "$installed/THIRD-PARTY-NOTICES.txt" \
        || { echo "no notices of what the program links in beside it on $1"; return 1; }
    "$wine" reg query "$uninstall_key" /v DisplayName >/dev/null 2>&1 || { echo "no uninstall entry on $1"; return 1; }
    echo "installed on $1: $(ls "$installed" | paste -sd ' '); Start-menu folder 砂浆配合比计算: $(ls "$menu_folder" | paste -sd ' '); uninstall entry"
}

# The uninstaller run silently: nothing of install_silently's is left.
uninstall_silently() {
    in_chinese "$wine" "$installed/uninstall.exe" /S || { echo "the uninstaller failed on $1"; return 1; }
    "$wineserver" -w
    [ ! -e "$installed" ] || { echo "left behind on $1: $(find "$installed")"; return 1; }
    [ ! -e "$menu_folder" ] || { echo "the Start-menu folder is left on $1: $(find "$menu_folder")"; return 1; }
    ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1 || { echo "the uninstall entry is left on $1"; return 1; }
    echo "uninstalled from $1: nothing left"
}

# Removes the prefix start_wine_prefix made, and only that one: a WINEPREFIX
# of the user's own, exported before, is never touched.
stop_wine_prefix() {
    [ -n "${made_wine_prefix:-}" ] || return 0
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$made_wine_prefix"
    made_wine_prefix=
}

start_wine_prefix() {
    export WINEPREFIX WINEDEBUG=-all WINEARCH=${WINEARCH:-win32}
    # No Mono or Gecko: the program needs neither, and their installers would ask.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    made_wine_prefix=$(mktemp -d)
    WINEPREFIX=$made_wine_prefix
    # Seen once on a loaded machine: wineboot waiting for ever, with two
    # services.exe running. Such a start is stopped and made again, once.
    local attempt
    for attempt in 1 2; do
        timeout 300 "$wine" wineboot --init >/dev/null 2>&1 && timeout 300 "$wineserver" -w && break
        "$wineserver" -k 2>/dev/null || true
        rm -rf "${WINEPREFIX:?}"/* "$WINEPREFIX"/.[!.]* 2>/dev/null || true
        [ "$attempt" = 2 ] && { echo "wineboot failed" >&2; return 1; }
    done
    windows_version win7 || return 1
    local version
    version=$("$wine" cmd /c ver | tr -d '\r' | grep .)
    [[ $version == *" 6.1.7601"* ]] || { echo "the prefix is not Windows 7 SP1: $version" >&2; return 1; }
    # Wine's own Tahoma keeps the default font's Latin letters their size.
    cp /usr/share/fonts/truetype/arphic/uming.ttc /usr/share/wine/fonts/tahoma*.ttf \
        "$WINEPREFIX/drive_c/windows/Fonts/"
    set_registry '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' '"SimSun"="AR PL UMing CN"' \
        '"宋体"="AR PL UMing CN"' || return 1
    mkdir -p "$WINEPREFIX/locale"
    localedef -i zh_CN -f UTF-8 "$WINEPREFIX/locale/zh_CN.UTF-8" 2>/dev/null
    [ -e "$WINEPREFIX/locale/zh_CN.UTF-8/LC_CTYPE" ] || { echo "no Chinese locale" >&2; return 1; }
}
