#!/usr/bin/env bash
# scripts/battle-bookkeeping.sh [BUILD] [N...]: the engine's bookkeeping per step per unit in the
# battle workload's engine variant, in instructions counted by callgrind (default N: 500 2000).
# Bookkeeping is the frame's work outside the units' and shots' own callbacks (the step loop,
# frame lists, end-of-frame destruction with root removal) plus the shot instantiations those
# callbacks make. A flat figure across N shows no term that grows with the number of roots.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(500 2000)
bin=$build/bin/battle
if [[ ! -x "$bin" ]]; then
  echo "battle-bookkeeping: no $bin; build the Release tree first" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The inclusive count of the first function whose name contains the text.
inclusive() { grep -F -- "$2" "$1" | head -1 | awk '{gsub(",", "", $1); print $1}'; }
for n in "${sizes[@]}"; do
  valgrind --tool=callgrind --callgrind-out-file="$work/$n.out" "$bin" --variant engine --n "$n" >"$work/$n.log" 2>&1
  callgrind_annotate --inclusive=yes "$work/$n.out" >"$work/$n.txt" 2>/dev/null
  steps=$(sed -n 's/.*RESULT steps=\([0-9]*\).*/\1/p' "$work/$n.log")
  tick=$(inclusive "$work/$n.txt" '???:Engine::Application::Tick(double)')
  units=$(inclusive "$work/$n.txt" 'ComponentTypeOf<Battle::BattleUnit>()::{lambda(Engine::Component*)#3}')
  shots=$(inclusive "$work/$n.txt" 'ComponentTypeOf<Battle::BattleShot>()::{lambda(Engine::Component*)#3}')
  spawns=$(inclusive "$work/$n.txt" '???:Engine::InstantiateComponent(')
  python3 - "$n" "$steps" "$tick" "$units" "$shots" "$spawns" <<'EOF'
import sys
n, steps, tick, units, shots, spawns = (int(v or 0) for v in sys.argv[1:])
outside = tick - units - shots
print(f"n={n} steps={steps} bookkeeping_per_step_per_unit={(outside + spawns) / (steps * 2 * n):.2f} "
      f"outside_callbacks={outside / (steps * 2 * n):.2f} instantiations={spawns}")
EOF
done
