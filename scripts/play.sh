#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window where a display exists, headless otherwise.
# Usage: scripts/play.sh [game options, see --help]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --build-dir build/default --report
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "no display: playing level 1 headless with the bundled input script, screenshot in build/screenshot.png"
  exec build/default/src/tanks --headless --frames 1200 --seed 1 --input assets/levels/level_01_play.txt \
       --screenshot build/screenshot.png
fi
exec build/default/src/tanks "$@"
