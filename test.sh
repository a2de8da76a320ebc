#!/usr/bin/env bash
# Installs what is missing, builds, runs every test with CTest, then builds examples/hello against
# the build as another project would and runs it (scripts/examples.sh). Arguments go to CTest; with
# any (a selection of tests, say) the example is left out.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh build Release
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs" "$@"
if (( $# == 0 )); then
  bash scripts/examples.sh build
fi
