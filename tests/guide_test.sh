#!/usr/bin/env bash
# The technician's guide, read out of each edition from where its technician
# looks for it, byte for byte the build's; and the build's guide itself: a
# page every system's browser shows in Chinese, naming this version's files.
#   guide_test.sh GUIDE ARTIFACT...
# An ARTIFACT is the portable archive (.tar.xz), the Debian package, native or
# portable (.deb), the Windows zip or the web-app's, or the page (.html); the installer's copy is checked where
# it installs (tests/wine_test.sh, tests/wine64_test.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../scripts/lib/project.sh"
guide=$1
shift
fail() { echo "guide_test: $*" >&2; exit 1; }

# The page: UTF-8, said so before anything else a browser reads (Internet
# Explorer on Windows 7 and the file managers' previews guess otherwise),
# in Chinese, with this version's file names and no placeholder left.
iconv -f UTF-8 -t UTF-8 "$guide" >/dev/null || fail "the guide is not UTF-8"
head -c 1024 "$guide" | grep -q '<meta charset="utf-8">' || fail "no charset in the guide's first 1024 bytes"
grep -q '<html lang="zh-CN">' "$guide" || fail "the guide is not marked as Chinese"
for name in "$(edition_name windows-installer)" "$(edition_name windows-zip)" "$(edition_name page)" \
    "$(edition_name web-app)" "$(edition_name sums)" "certutil -hashfile" "sha256sum -c" \
    "$(edition_name portable-deb loong64)" "先清空四个框" "dpkg --print-architecture"; do
    grep -qF "$name" "$guide" || fail "the guide does not say: $name"
done
! grep -q '@[A-Z_]*@' "$guide" || fail "a placeholder is left in the guide: $(grep -o '@[A-Z_]*@' "$guide" | head -n 1)"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
found() {
    cmp -s "$guide" "$2" || fail "$1: the guide there is not the build's"
    echo "guide: $(basename "$artifact"): $1 ($(stat -c %s "$2") bytes)"
}
for artifact in "$@"; do
    rm -rf "${scratch:?}"/*
    case "$artifact" in
    *.tar.xz)
        top=$(basename "$artifact" .tar.xz)
        tar -C "$scratch" -xf "$artifact" "$top/$GUIDE_NAME" 2>/dev/null || fail "$artifact has no $top/$GUIDE_NAME"
        found "$top/$GUIDE_NAME" "$scratch/$top/$GUIDE_NAME"
        ;;
    *.deb)
        dpkg-deb -x "$artifact" "$scratch"
        package=$(dpkg-deb -f "$artifact" Package)
        places=("/usr/share/doc/$package/$GUIDE_NAME")
        [ "$package" != vendrasil-portable ] || places+=("/opt/vendrasil/$GUIDE_NAME")
        for place in "${places[@]}"; do
            [ -f "$scratch$place" ] || fail "$artifact has no $place"
            found "$place" "$scratch$place"
        done
        ;;
    *.zip)
        # The name as Explorer on a Chinese Windows reads it, and the same in
        # the Unicode Path field that other extractors read.
        top=$(basename "$artifact" .zip)
        listing=$(python3 "$here/../scripts/windows_zip.py" names "$artifact")
        grep -qxF "$top/$GUIDE_NAME	$top/$GUIDE_NAME	cp936" <<<"$listing" \
            || fail "$artifact: no $top/$GUIDE_NAME as Chinese Windows reads it; it holds:
$listing"
        python3 "$here/../scripts/windows_zip.py" extract "$artifact" "$scratch"
        found "$top/$GUIDE_NAME" "$scratch/$top/$GUIDE_NAME"
        ;;
    *.html)
        # The page carries it below the window, deflated, shown in a frame once opened.
        python3 -c 'import base64, re, sys, zlib
page = open(sys.argv[1], encoding="utf-8").read()
found = re.search(r"<script type=\"application/octet-stream\" id=\"guide-page\">(.*?)</script>", page, re.S)
sys.exit("no guide in the page") if not found else open(sys.argv[2], "wb").write(zlib.decompress(base64.b64decode(found.group(1)), -15))' \
            "$artifact" "$scratch/$GUIDE_NAME" || fail "$artifact has no guide below its window"
        found "使用说明 below the window" "$scratch/$GUIDE_NAME"
        ;;
    *) fail "no guide to look for in $artifact" ;;
    esac
done
