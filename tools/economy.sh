#!/usr/bin/env bash
# The economy report in one command: builds the economy runner, plays a whole game headless with
# the stated strategy (and, with --compare, the same without cards), and writes the CSVs, the plots
# and summary.md into OUTDIR.
#   tools/economy.sh OUTDIR [--minutes M] [--tap-rate R] [--seed N] [--save bread.ini] [--compare]
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: tools/economy.sh OUTDIR [--minutes M] [--tap-rate R] [--seed N] [--save FILE] [--compare]}"
shift
compare=0
args=()
while (($#)); do
  case "$1" in
    --compare) compare=1 ;;
    --minutes|--tap-rate|--seed|--save) args+=("$1" "$2"); shift ;;
    *) echo "tools/economy.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
build="${BUNGEO_BUILD:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release >/dev/null
cmake --build "$build" --target bungeo_economy -j "$(nproc)" >/dev/null
mkdir -p "$out"
runner="$build/tools/economy/bungeo_economy"
"$runner" --out "$out/cards.csv" "${args[@]}"
runs=("cards=$out/cards.csv")
if ((compare)); then
  "$runner" --out "$out/no-cards.csv" --no-cards "${args[@]}"
  runs+=("no cards=$out/no-cards.csv")
fi
/usr/bin/python3 tools/economy/report.py "$out" "${runs[@]}"
