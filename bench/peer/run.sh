#!/bin/sh
# Runs the path-search benchmarks next to the "pathfinding" package from npm on the same grids and
# queries, and prints them side by side. The package is installed outside the repository
# (PEER_DIR, default $TMPDIR/tanks-path-peer) and never committed.
# Usage: bench/peer/run.sh BUILD_DIR   (a Release build configured with -DTANKS_BENCH=ON)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -lt 1 ] || [ ! -x "$1/bench/bench_kit" ]; then
    echo "usage: $0 BUILD_DIR   (a Release build with -DTANKS_BENCH=ON; BUILD_DIR/bench/bench_kit must exist)" >&2
    exit 2
fi
build=$1
peer=${PEER_DIR:-${TMPDIR:-/tmp}/tanks-path-peer}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$peer"
if [ ! -d "$peer/node_modules/pathfinding" ]; then
    npm install --prefix "$peer" --no-audit --no-fund --no-save pathfinding@0.4.18 >/dev/null
fi

TANKS_PATH_LENGTHS="$work/ours.txt" "$build/bench/bench_kit" --benchmark_filter='^PathSearch/' \
    --benchmark_min_time=0.5 --benchmark_format=json > "$work/ours.json"
node "$root/bench/peer/pathbench.js" "$peer/node_modules" "$root/assets" "$work/peer.txt" > "$work/peer.json"
node "$root/bench/peer/table.js" "$work/ours.json" "$work/peer.json" "$work/ours.txt" "$work/peer.txt"
