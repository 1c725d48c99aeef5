#!/usr/bin/env bash
# Start-up benchmark on a private Xvfb, with and without a GNOME session's
# desktop setting. Run by hand after building the release preset:
#   bench/startup/run.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-12}
probe=build/release/bench/startup_probe
program=build/release/src/shell/vendrasil
baseline=build/release/bench/baseline_window

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$display_file")"
unset QT_QPA_PLATFORM

# 按钮1 "计算配合比" at 24,480, 80 x 32: click its centre.
for desktop in "" GNOME; do
    echo "== XDG_CURRENT_DESKTOP=${desktop:-(unset)}"
    XDG_CURRENT_DESKTOP=$desktop "$probe" "$rounds" "$program" "$baseline" 64 496
done
