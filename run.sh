#!/usr/bin/env bash
# Installs what is missing, builds, and runs the game. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh build Release
exec build/bin/armada "$@"
