#!/usr/bin/env bash
# Sets up, builds and runs the game: in a window where a display exists, headless otherwise.
# Usage: scripts/play.sh [game options, see --help]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --build-dir build/default --report
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  # A fresh data folder on every run, so the road is always a first run's: the splash opens
  # level 1 without the menu, and the script reaches the menu through the pause dialog.
  road=build/headless-road
  rm -rf "$road"
  mkdir -p "$road"
  echo "no display: playing the bundled road headless (splash, level 1, pause, menu, level 1, menu);" \
       "screenshots in $road/"
  cd "$road"
  exec ../default/src/tanks --headless --frames 1080 --seed 1 --data-dir data \
       --input ../../assets/levels/level_01_play.txt --screenshot end.png
fi
exec build/default/src/tanks "$@"
