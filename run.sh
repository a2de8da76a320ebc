#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Arguments go to the game (see --help).
# The set-up and build output goes to stderr, or to the file TARN_RUN_LOG names, so that standard
# output is the game's own; the game runs in the caller's working directory, so relative paths
# (--screenshot shot.png, --data-dir saves) mean what they mean there.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
# TARN_BUILD_DIR: another build folder (a relative one is taken from the repository root).
build="${TARN_BUILD_DIR:-build}"
[[ "$build" == /* ]] || build="$root/$build"
if [[ -n "${TARN_RUN_LOG:-}" ]]; then
  exec 3>>"$TARN_RUN_LOG"
else
  exec 3>&2
fi
if ! { bash "$root/scripts/setup.sh" && bash "$root/scripts/build.sh" "$build" Release; } >&3 2>&1; then
  echo "run.sh: the set-up or the build failed${TARN_RUN_LOG:+ (see $TARN_RUN_LOG)}." >&2
  exit 1
fi
exec 3>&-
exec "$build/bin/armada" "$@"
