#!/usr/bin/env bash
# What the scripts are told of where the units stand, against the window's
# layout worked out by hand: a unit's centre is its group box's corner, plus
# its own place in the group box, plus half its size.
set -euo pipefail
source "$(dirname "$0")/window_driver.sh"

status=0
expect() {
    local want=$1 got
    shift
    got=$(unit_geometry "$@") || got="(failed)"
    [ "$got" = "$want" ] || { echo "unit_geometry $*: '$got', expected '$want'"; status=1; }
}
expect "461 524" client                # 469 x 551 less a 4-pixel frame and a 19-pixel caption
expect "245 44" centre Fm0             # 分组框1 16,8 + 185,24 + 44,12
expect "245 108" centre 标准差         # 分组框1 16,8 + 185,88 + 44,12
expect "380 212" centre 水泥用量C      # 分组框2 16,144 + 328,56 + 36,12
expect "364 444" centre 复水           # 分组框3 16,336 + 320,96 + 28,12
expect "64 496" centre 按钮1           # the window's own: 24,480 + 40,16
expect "384 496" centre 按钮3          # 344,480 + 40,16
! unit_geometry centre 按钮2 2>/dev/null || { echo "unit_geometry answers for a unit there is not"; status=1; }
! unit_geometry 按钮1 2>/dev/null || { echo "unit_geometry answers a question it does not know"; status=1; }
[ "$status" -eq 0 ] && echo "unit_geometry: the client area and 7 units where the layout puts them"
exit "$status"
