#!/usr/bin/env bash
# Runs the window's glyph and text-fit tests under a fontconfig set-up of its
# own that offers only the given font files, as on a machine without AR PL
# UMing.
#   font_setup_test.sh WINDOW_TESTS FONT_FILE...
set -euo pipefail
tests=$1
shift
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/fonts"
for file in "$@"; do
    [ -e "$file" ] || { echo "font_setup_test: no font file $file" >&2; exit 1; }
    ln -s "$file" "$root/fonts/"
done
cat >"$root/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$root/fonts</dir>
  <cachedir>$root/cache</cachedir>
</fontconfig>
CONF
export FONTCONFIG_FILE=$root/fonts.conf
families=$(fc-list : family)
if grep -q "AR PL UMing" <<<"$families"; then
    echo "font_setup_test: AR PL UMing is still visible" >&2
    exit 1
fi
echo "fonts offered: $(sort -u <<<"$families" | paste -sd ';')"
output=$(QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$tests" --gtest_filter='WindowTest.EveryCharacterHasAGlyph:WindowTest.EveryTextFitsItsUnit' 2>&1) || {
    echo "$output"
    exit 1
}
echo "$output" | tail -n 3
grep -q '^\[  PASSED  \] 2 tests' <<<"$output" || { echo "font_setup_test: the tests did not run" >&2; exit 1; }
