#!/usr/bin/env bash
# The instruction-count gate: runs a fixed headless tapping script (tools/insn_gate/tapping.txt)
# under valgrind's cachegrind and compares the instructions executed with the baseline kept in
# tools/insn_gate/baseline.txt. A rise above the threshold fails; a fall prints the new figure.
#
#   tools/insn_gate.sh                 check against the baseline (exit 1 on a rise)
#   tools/insn_gate.sh --update        measure and write the new baseline (commit it)
#   tools/insn_gate.sh --spread N      run N times and print each count and the spread
#
# It measures build/release/bungeo (BUNGEO_BUILD names another build folder); instruction counts
# depend on the compiler and the build type, so the baseline is for the release preset.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUNGEO_BUILD:-$here/build/release}"
game="$build/bungeo"
baseline="$here/tools/insn_gate/baseline.txt"
threshold_percent=3
[ -x "$game" ] || { echo "insn_gate: $game is not built" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "insn_gate: valgrind is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The script's `repeat N COMMAND` lines are written out N times for the headless mode.
awk '/^repeat /{n=$2; $1=""; $2=""; sub(/^ +/, ""); for (i = 0; i < n; i++) print; next} {print}' \
  "$here/tools/insn_gate/tapping.txt" > "$work/script.txt"

measure() {
  local log="$work/valgrind.log"
  if ! valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null --log-file="$log" \
      "$game" --headless --seed 1 --script "$work/script.txt" > "$work/out.txt"; then
    echo "insn_gate: the headless run failed" >&2
    cat "$log" >&2
    exit 2
  fi
  local n
  n="$(sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' "$log" | tr -d ,)"
  [ -n "$n" ] || { echo "insn_gate: no instruction count in valgrind's output" >&2; cat "$log" >&2; exit 2; }
  echo "$n"
}

case "${1:-}" in
  --update)
    n="$(measure)"
    echo "$n" > "$baseline"
    echo "insn_gate: baseline now $n instructions ($baseline); commit it"
    ;;
  --spread)
    runs="${2:-5}"
    counts=()
    for ((i = 0; i < runs; i++)); do counts+=("$(measure)"); echo "run $((i + 1)): ${counts[-1]}"; done
    printf '%s\n' "${counts[@]}" | awk '{ if (NR == 1 || $1 < lo) lo = $1; if (NR == 1 || $1 > hi) hi = $1 }
      END { printf "spread: %d instructions, %.4f %% of the lowest\n", hi - lo, 100 * (hi - lo) / lo }'
    ;;
  "")
    [ -f "$baseline" ] || { echo "insn_gate: no baseline; run tools/insn_gate.sh --update" >&2; exit 2; }
    base="$(tr -d '[:space:]' < "$baseline")"
    n="$(measure)"
    awk -v n="$n" -v b="$base" -v t="$threshold_percent" 'BEGIN {
      change = 100 * (n - b) / b
      printf "insn_gate: %d instructions, baseline %d (%+.2f %%, threshold +%d %%)\n", n, b, change, t
      if (change > t) { print "insn_gate: FAIL: the tapping run costs more than the threshold allows"; exit 1 }
      # Falls within the spread of repeated runs (a few instructions) are noise, not gains.
      if (change < -0.1) print "insn_gate: it fell; to keep the gain, run tools/insn_gate.sh --update and commit " n
    }'
    ;;
  *)
    echo "usage: tools/insn_gate.sh [--update | --spread N]" >&2
    exit 2
    ;;
esac
