#!/usr/bin/env bash
# scripts/build.sh DIR TYPE [cmake options...]: configures (once) and builds with Ninja.
# Jobs: TARN_JOBS, else one per core, but no more than the free memory carries (about 700 MB per
# compiler on the heavy translation units), so parallel builds on one machine do not run it out.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
type=${2:-Release}
shift $(( $# >= 2 ? 2 : $# ))
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
jobs=${TARN_JOBS:-}
if [[ -z "$jobs" ]]; then
  jobs=$(nproc 2>/dev/null || echo 2)
  if [[ -r /proc/meminfo ]]; then
    avail_kb=$(awk '/MemAvailable/ {print $2}' /proc/meminfo)
    by_memory=$(( avail_kb / 700000 ))
    (( by_memory < 1 )) && by_memory=1
    (( by_memory < jobs )) && jobs=$by_memory
  fi
fi
cmake --build "$dir" -j "$jobs"
