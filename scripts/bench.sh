#!/usr/bin/env bash
# Builds in Release and runs every benchmark program under bench/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --bench --build-dir build/bench
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
