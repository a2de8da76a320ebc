#!/usr/bin/env bash
# scripts/examples.sh [BUILD]: builds examples/hello the two ways another project uses Tarn and
# runs it headless: against the install of the Release build in BUILD (default build/, made by
# ./test.sh), through find_package(Tarn CONFIG); and with the repository as a subdirectory
# (add_subdirectory, which builds only the layers hello links). Work goes to build-examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=${1:-build}
out=$repo/build-examples
jobs=$(bash scripts/jobs.sh)
if [[ ! -f "$build/build.ninja" ]]; then
  echo "examples: no build in $build; run ./test.sh (or scripts/build.sh $build Release) first" >&2
  exit 1
fi

run_hello() {
  local exe=$1
  echo "-- $exe --headless --frames 120"
  "$exe" --headless --frames 120
}

echo "== examples/hello with find_package(Tarn), against an install of $build"
rm -rf "$out/prefix"
cmake --install "$build" --prefix "$out/prefix" >/dev/null
cmake -S examples/hello -B "$out/installed" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$out/prefix" >/dev/null
cmake --build "$out/installed" -j "$jobs"
run_hello "$out/installed/hello"

echo "== examples/hello with add_subdirectory of the repository"
cmake -S examples/hello -B "$out/subdir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTARN_SOURCE_DIR="$repo" >/dev/null
cmake --build "$out/subdir" -j "$jobs"
run_hello "$out/subdir/hello"
