#!/usr/bin/env bash
# Prints how many compilers to run at once: TARN_JOBS, else one per core, but no more than the
# free memory carries (about 700 MB per compiler on the heavy translation units), so parallel
# builds on one machine do not run it out.
set -euo pipefail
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
echo "$jobs"
