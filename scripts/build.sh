#!/usr/bin/env bash
# scripts/build.sh DIR TYPE [cmake options...]: configures (once) and builds with Ninja, as many
# jobs at once as scripts/jobs.sh says.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
type=${2:-Release}
shift $(( $# >= 2 ? 2 : $# ))
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
cmake --build "$dir" -j "$(bash scripts/jobs.sh)"
