#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Quick when everything is present:
# apt-get runs only when a package is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libbullet-dev librecast-dev libsdl2-dev libimgui-dev libglm-dev nlohmann-json3-dev
  libsqlite3-dev libfmt-dev libcli11-dev libtinygltf-dev libmeshoptimizer-dev libfontconfig-dev
  libstb-dev  # image and Ogg decoding, and the PNG writer of the icon generator (armada_assets)
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  xvfb xauth imagemagick fonts-dejavu-core
)
# The difficulty report's test parses the page with Python's XML parser.
packages+=(python3)
# The fuzz target and the sanitizer runs need clang's runtime.
if [[ "${TARN_WITH_FUZZ:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi
# Only to write a committed test fixture again (tests/Engine/Audio/Data/make-tone.sh): oggenc.
if [[ "${TARN_WITH_FIXTURE_TOOLS:-0}" == 1 ]]; then
  packages+=(vorbis-tools)
fi

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "This system has no apt. Install these packages (or their equivalents) and run again:" >&2
  printf '  %s\n' "${packages[@]}" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ "$status" == installed ]] || missing+=("$p")
done

if (( ${#missing[@]} == 0 )); then
  exit 0
fi

sudo=()
if (( EUID != 0 )); then
  if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
    echo "Missing packages and no sudo: ${missing[*]}" >&2; exit 1
  fi
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
