#!/usr/bin/env bash
# Writes Tone440.ogg, the Ogg Vorbis fixture of the sound tests: a quarter second of a 440 Hz
# sine at half volume, 44.1 kHz mono, encoded by oggenc (vorbis-tools: TARN_WITH_FIXTURE_TOOLS=1
# bash scripts/setup.sh) with a fixed stream serial, so that the same encoder writes the same
# bytes. Run once; the file is committed.
set -euo pipefail
cd "$(dirname "$0")"
wav=$(mktemp --suffix=.wav)
trap 'rm -f "$wav"' EXIT
python3 - "$wav" <<'PY'
import math, struct, sys, wave
rate, seconds, freq, volume = 44100, 0.25, 440.0, 0.5
frames = int(rate * seconds)
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", round(32767 * volume * math.sin(2 * math.pi * freq * i / rate)))
                           for i in range(frames)))
PY
oggenc --quiet --serial 1 -q 4 -o Tone440.ogg "$wav"
