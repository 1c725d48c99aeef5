# A 32-bit Wine prefix of its own (64-bit where the caller sets wine,
# wineserver and WINEARCH=win64 for wine64) that reports Windows 7 SP1, with
# AR PL UMing standing in for SimSun (宋体) as on a Chinese Windows, made in a
# temporary folder. Sourced by the tests and benchmarks that run the Windows
# program; start_wine_prefix exports WINEPREFIX and sets $wine and
# $wineserver, stop_wine_prefix removes it (the caller's EXIT trap calls it).

wine=${wine:-/usr/lib/wine/wine}
wineserver=${wineserver:-/usr/lib/wine/wineserver}

# Registry values, as regedit takes them (UTF-16).
set_registry() {
    { printf 'Windows Registry Editor Version 5.00\r\n\r\n'; printf '%s\r\n' "$@"; } \
        | iconv -f UTF-8 -t UTF-16 >"$WINEPREFIX/values.reg"
    "$wine" regedit /S "Z:${WINEPREFIX//\//\\}\\values.reg" || return 1
    "$wineserver" -w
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
