#!/usr/bin/env bash
# Checks that every include is a declared dependency, sets up and builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs every test, and a short headless run of the game.
# Usage: scripts/test.sh [ctest arguments, e.g. -L unit or -R Scheduler]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build/sanitize
bash scripts/setup.sh --sanitize --build-dir "$build_dir"
python3 tools/check_includes.py
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" "$@"
