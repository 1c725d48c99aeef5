#!/usr/bin/env bash
# Start-up of the Windows program under Wine, against a window built with
# the same static Qt that shows one Song-face label and one button
# (bench/startup/label_window.cpp), in one run, alternating, on a private
# Xvfb and in a 32-bit Wine prefix reporting Windows 7. Run by hand after
# scripts/test-windows and building the release preset:
#   bench/startup/wine.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-8}
probe=$PWD/build/release/bench/startup_probe
# The Windows programs: 32-bit unless wine64.sh names its x86-64 build.
programs=${WINDOWS_BUILD:-build/windows}
source tests/wine_prefix.sh
source tests/window_driver.sh

trap 'stop_wine_prefix; stop_xvfb' EXIT
start_xvfb
start_wine_prefix
# The probe starts programs, not commands: one small script for each.
for name in vendrasil label_window; do
    exe=$(find "$programs" -name "$name.exe" | head -n 1)
    printf '#!/bin/sh\nexec %s %s\n' "$wine" "$PWD/$exe" >"$WINEPREFIX/$name"
    chmod +x "$WINEPREFIX/$name"
done
# A running Wine server, as on a desktop where Wine has started before.
"$wine" cmd /c ver >/dev/null
read -ra button <<<"$(unit_geometry centre 按钮1)"
"$probe" "$rounds" "$WINEPREFIX/vendrasil" "$WINEPREFIX/label_window" "${button[@]}"
