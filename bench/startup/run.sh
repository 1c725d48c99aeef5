#!/usr/bin/env bash
# Start-up benchmark on a private Xvfb, with and without a GNOME session's
# desktop setting: the program against the empty baseline window, or any
# program against any other (the bundle against the native program, say).
# Run by hand after building the release preset:
#   bench/startup/run.sh [ROUNDS [PROGRAM BASELINE]]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-12}
probe=build/release/bench/startup_probe
program=${2:-build/release/src/shell/vendrasil}
baseline=${3:-build/release/bench/baseline_window}

source tests/window_driver.sh
trap stop_xvfb EXIT
start_xvfb 1024x768x24

# 按钮1 "计算配合比": click its centre.
read -ra button <<<"$(unit_geometry centre 按钮1)"
for desktop in "" GNOME; do
    echo "== XDG_CURRENT_DESKTOP=${desktop:-(unset)}"
    XDG_CURRENT_DESKTOP=$desktop "$probe" "$rounds" "$program" "$baseline" "${button[@]}"
done
