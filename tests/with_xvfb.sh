#!/usr/bin/env bash
# Runs a command with a private Xvfb as its display.
#   with_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"
trap stop_xvfb EXIT
start_xvfb
"$@"
