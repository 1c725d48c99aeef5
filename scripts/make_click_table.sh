#!/usr/bin/env bash
# Makes the table of clicks every edition is held to (tests/click_table.h)
# again, with the figures of this machine's optimised build, and stores it
# compressed in tests/data. Made on amd64: the calculation tests hold that
# build to independent references.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(dpkg --print-architecture)" = amd64 ] || { echo "the table is made on amd64" >&2; exit 1; }
cmake --preset release >/dev/null
cmake --build --preset release --target click_table_generator
build/release/tests/click_table_generator generate | xz -9e --threads=1 >tests/data/click_table.tsv.xz.part
mv tests/data/click_table.tsv.xz.part tests/data/click_table.tsv.xz
ls -l tests/data/click_table.tsv.xz
