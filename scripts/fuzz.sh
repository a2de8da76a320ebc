#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS: builds the fuzz targets with clang (AddressSanitizer + libFuzzer) and
# runs each for its share of SECONDS: the content loader on the content folder's JSON files as
# the seed corpus, the WAV decoder, the storage file's open check and value decoding, and the
# build list.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "clang++ is missing; install it with TARN_WITH_FUZZ=1 bash scripts/setup.sh" >&2
  exit 1
fi
targets=(content_fuzz wav_fuzz storage_fuzz build_list_fuzz)
share=$(( seconds / ${#targets[@]} ))
(( share > 0 )) || share=1
dir=fuzz-build
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTARN_BUILD_FUZZ=ON -DTARN_BUILD_TESTS=OFF -DTARN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
fi
cmake --build "$dir" --target "${targets[@]}" -j "${TARN_JOBS:-$(nproc 2>/dev/null || echo 2)}"
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
mkdir -p "$corpus/content_fuzz" "$corpus/wav_fuzz" "$corpus/storage_fuzz" "$corpus/build_list_fuzz"
find content -name '*.json' -o -name '*.gltf' -o -name '*.glb' | xargs -r cp -t "$corpus/content_fuzz"/ 2>/dev/null || true
# Mesh files: the fixtures of tests/Support/GltfFixture.h, written once and kept in fuzz/seeds.
cp fuzz/seeds/* "$corpus/content_fuzz"/ 2>/dev/null || true
find content tests -name '*.wav' -exec cp {} "$corpus/wav_fuzz"/ \; 2>/dev/null || true
cp content/build.json "$corpus/build_list_fuzz"/
# The storage fuzzer's first byte chooses its mode: a seed for each.
printf '\x00' >"$corpus/storage_fuzz/file"
printf '\x01\x00\x00\x00' >"$corpus/storage_fuzz/changes"
printf '\x02\x01\x01\x04\x00\x00\xc0\x7f' >"$corpus/storage_fuzz/rows"
# The folder of content loaded by references during fuzzing: the real one.
export TARN_CONTENT_DIR="$PWD/content"
for target in "${targets[@]}"; do
  echo "== $target: $share s"
  ASAN_OPTIONS=detect_leaks=1 "$dir/bin/$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 "$corpus/$target"
done
