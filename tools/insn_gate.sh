#!/usr/bin/env bash
# The instruction-count gate: runs a fixed headless tapping script (tools/insn_gate/tapping.txt)
# under valgrind's cachegrind and compares the instructions executed with the baseline kept in
# tools/insn_gate/baseline.txt. The game runs with --drop-draws, as the window's skipped frames do,
# so the count is the game's and not the recording's. A rise above the threshold fails, and so does
# a fall of more than 1 % (a gain is kept by a new baseline, not left as silent headroom). The run's
# end state (room, touches, breads in the air: tools/insn_gate/end_state.txt) is checked too, so
# the script cannot drift to another screen unnoticed.
#
# Beside it, the fill figure: the pixels one frame's draws blend on a 480 x 850 canvas, counted
# from the recorded draws as the window draws them (each sprite by its frame's trim rectangle or
# pieces, nothing a later opaque draw hides: the headless `fill` command, no renderer, the same
# number every run),
# in the heaviest screenshot scene (the giant bread held up, tools/insn_gate/fill_giant.txt) and on
# the idle play screen (fill_idle.txt), against tools/insn_gate/fill_baseline.txt: any rise fails,
# a fall of more than 1 % asks for --update as the instructions do.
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
end_state="$here/tools/insn_gate/end_state.txt"
fill_baseline="$here/tools/insn_gate/fill_baseline.txt"
threshold_percent=3
fall_percent=1
[ -x "$game" ] || { echo "insn_gate: $game is not built" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "insn_gate: valgrind is not installed" >&2; exit 2; }
command -v jq >/dev/null || { echo "insn_gate: jq is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The script's `repeat N COMMAND` lines are written out N times for the headless mode.
awk '/^repeat /{n=$2; $1=""; $2=""; sub(/^ +/, ""); for (i = 0; i < n; i++) print; next} {print}' \
  "$here/tools/insn_gate/tapping.txt" > "$work/script.txt"

# The last dump of the run against end_state.txt: one `NAME JQ-PATH VALUE` a line.
check_end_state() {
  local dump bad=0 name path want got
  dump="$(tail -n 1 "$1")"
  while read -r name path want; do
    case "$name" in '' | '#'*) continue ;; esac
    got="$(jq -r "$path" <<< "$dump")"
    if [ "$got" != "$want" ]; then
      echo "insn_gate: the run ended with $name $got, not $want: the script no longer plays what it did" >&2
      bad=1
    fi
  done < "$end_state"
  [ "$bad" = 0 ] || exit 2
}

measure() {
  local log="$work/valgrind.log"
  if ! valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null --log-file="$log" \
      "$game" --headless --drop-draws --seed 1 --script "$work/script.txt" > "$work/out.txt"; then
    echo "insn_gate: the headless run failed" >&2
    cat "$log" >&2
    exit 2
  fi
  check_end_state "$work/out.txt"

  local n
  n="$(sed -n 's/.*I *refs: *\([0-9,]*\).*/\1/p' "$log" | tr -d ,)"
  [ -n "$n" ] || { echo "insn_gate: no instruction count in valgrind's output" >&2; cat "$log" >&2; exit 2; }
  echo "$n"
}

# The blended pixels of the frame a fill script ends on.
fill_of() {
  awk '/^repeat /{n=$2; $1=""; $2=""; sub(/^ +/, ""); for (i = 0; i < n; i++) print; next} {print}' \
    "$here/tools/insn_gate/fill_$1.txt" > "$work/fill.txt"
  "$game" --headless --seed 1 --script "$work/fill.txt" | jq -r 'select(.fill != null) | .fill' | tail -n 1
}
fills() { echo "giant $(fill_of giant)"; echo "idle $(fill_of idle)"; }
check_fill() {
  [ -f "$fill_baseline" ] || { echo "insn_gate: no fill baseline; run tools/insn_gate.sh --update" >&2; exit 2; }
  local bad=0 name n base
  while read -r name n; do
    base="$(awk -v k="$name" '$1 == k {print $2}' "$fill_baseline")"
    awk -v k="$name" -v n="$n" -v b="$base" 'BEGIN {
      change = 100 * (n - b) / b
      printf "insn_gate: fill, %s: %d pixels blended, baseline %d (%+.2f %%)\n", k, n, b, change
      if (n > b) { print "insn_gate: FAIL: the frame blends more pixels than its baseline"; exit 1 }
      if (change < -1) { printf "insn_gate: FAIL: it fell by more than 1 %%; keep the gain: run tools/insn_gate.sh --update\n"; exit 1 }
    }' || bad=1
  done < <(fills)
  return $bad
}

case "${1:-}" in
  --update)
    n="$(measure)"
    echo "$n" > "$baseline"
    echo "insn_gate: baseline now $n instructions ($baseline); commit it"
    fills > "$fill_baseline"
    echo "insn_gate: fill baseline now $(tr '\n' ' ' < "$fill_baseline")($fill_baseline); commit it"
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
    fill_ok=0
    check_fill || fill_ok=1
    n="$(measure)"
    awk -v n="$n" -v b="$base" -v t="$threshold_percent" -v f="$fall_percent" 'BEGIN {
      change = 100 * (n - b) / b
      printf "insn_gate: %d instructions, baseline %d (%+.2f %%, allowed -%d %% to +%d %%)\n", n, b, change, f, t
      if (change > t) { print "insn_gate: FAIL: the tapping run costs more than the threshold allows"; exit 1 }
      if (change < -f) {
        printf "insn_gate: FAIL: it fell by more than %d %%; keep the gain: run tools/insn_gate.sh --update and commit %d\n", f, n
        exit 1
      }
      # Falls within the spread of repeated runs (a few instructions) are noise, not gains.
      if (change < -0.1) print "insn_gate: it fell; to keep the gain, run tools/insn_gate.sh --update and commit " n
    }'
    [ "$fill_ok" = 0 ] || exit 1
    ;;
  *)
    echo "usage: tools/insn_gate.sh [--update | --spread N]" >&2
    exit 2
    ;;
esac
