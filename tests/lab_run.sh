#!/usr/bin/env bash
# Runs a test of the release lab where what it needs is at hand, and skips it
# (exit code 77, which CTest reports as skipped) saying what is missing:
#   lab_run.sh NEED... -- COMMAND [ARGUMENT...]
# A NEED is a program on the PATH or a file or folder (a path with a "/").
# scripts/test installs every package the lab needs, and sets
# VENDRASIL_LAB_STRICT: there a missing tool is a failure, not a skip.
set -euo pipefail
needs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    needs+=("$1")
    shift
done
[ "${1:-}" = -- ] || { echo "usage: lab_run.sh NEED... -- COMMAND..." >&2; exit 2; }
shift
for need in "${needs[@]}"; do
    if [[ $need == */* ]]; then
        [ -e "$need" ] && continue
    else
        command -v "$need" >/dev/null && continue
    fi
    echo "skipped: this test needs $need, which is missing (scripts/test installs what the lab needs)"
    [ -z "${VENDRASIL_LAB_STRICT:-}" ] || { echo "(a failure in the whole run, which installs it)"; exit 1; }
    exit 77
done
exec "$@"
