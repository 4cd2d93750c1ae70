#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), configures and builds.
# Usage: scripts/setup.sh [--sanitize] [--release] [--bench] [--build-dir DIR] [--report]
# With --report it says what it does (installing, configuring, building with a progress count)
# and how long it took, and stays quiet when everything is already in place.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

PACKAGES=(build-essential cmake ninja-build pkg-config python3
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
          libbox2d-dev nlohmann-json3-dev libsqlite3-dev libfmt-dev
          libgtest-dev libgmock-dev libbenchmark-dev)

sanitize=OFF; build_type=RelWithDebInfo; bench=OFF; build_dir=""; report=0
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=ON ;;
    --release) build_type=Release ;;
    --bench) bench=ON; build_type=Release ;;
    --build-dir) build_dir="$2"; shift ;;
    --report) report=1 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
  shift
done
if [ -z "$build_dir" ]; then
  if [ "$sanitize" = ON ]; then build_dir=build/sanitize; elif [ "$bench" = ON ]; then build_dir=build/bench; else build_dir=build/default; fi
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages; run as root:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

worked=0
if [ ${#missing[@]} -gt 0 ]; then worked=1; fi
if [ "$report" = 1 ] && [ ! -f "$build_dir/build.ninja" ]; then
  echo "configuring the build in $build_dir"
  worked=1
fi
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
      -DTANKS_SANITIZE="$sanitize" -DTANKS_BENCH="$bench" >/dev/null
if [ "$report" = 1 ]; then
  # Ninja's "[done/total]" lines become one progress count: rewritten in place on a terminal,
  # every tenth of the way otherwise. The build's own output is kept for a failure.
  log="$build_dir/last-build.log"
  set +e
  NINJA_STATUS="[%f/%t] " cmake --build "$build_dir" --parallel "$(nproc)" 2>&1 | tee "$log" | {
    shown=-1; any=0
    while IFS= read -r line; do
      if [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
        done_count=${BASH_REMATCH[1]}; total=${BASH_REMATCH[2]}
        [ "$any" = 0 ] && echo "building $total steps"
        any=1
        if [ -t 1 ]; then
          printf '\rbuilding: %d/%d' "$done_count" "$total"
        elif [ $((done_count * 10 / total)) -gt "$shown" ]; then
          shown=$((done_count * 10 / total)); echo "building: $done_count/$total"
        fi
      fi
    done
    if [ "$any" = 1 ] && [ -t 1 ]; then echo; fi
    exit $((1 - any))
  }
  statuses=("${PIPESTATUS[@]}")
  set -e
  if [ "${statuses[0]}" -ne 0 ]; then
    echo "the build failed; its output:" >&2
    cat "$log" >&2
    exit 1
  fi
  if [ "${statuses[2]}" = 0 ]; then worked=1; fi
  if [ "$worked" = 1 ]; then
    elapsed=$((SECONDS - started))
    echo "ready in $((elapsed / 60)) min $((elapsed % 60)) s"
  fi
else
  cmake --build "$build_dir" --parallel "$(nproc)"
fi
