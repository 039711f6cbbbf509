#!/usr/bin/env bash
# The economy report in one command: builds the economy runner, plays whole games headless with the
# strategy the options name, one process per seed (several at once), and writes the CSVs, the plots
# and summary.md into OUTDIR.
#   tools/economy.sh OUTDIR [--seeds N] [--first-seed S] [--jobs J] [--label NAME] [strategy options]
#                    [--compare 'NAME=strategy options' ...]
# Strategy options (bungeo_economy's): --strategy cheapest|bread-first, --no-cards, --no-fishing,
# --no-contest, --no-strengthening, --tap-rate R, --ad-seconds S, --minutes M, --save bread.ini.
# Each --compare plays the same seeds again with the strategy options given after the base ones
# (which it may override), and the report sets the strategies side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/economy.sh OUTDIR [--seeds N] [--first-seed S] [--jobs J] [--label NAME] [strategy options]
                        [--compare 'NAME=strategy options' ...]"
out="${1:?$usage}"
shift
seeds=8
first=1
jobs=$(($(nproc) < 8 ? $(nproc) : 8))
label="default"
base=()
compares=()
while (($#)); do
  case "$1" in
    --seeds) seeds="$2"; shift ;;
    --first-seed) first="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --label) label="$2"; shift ;;
    --compare) compares+=("$2"); shift ;;
    --no-cards|--no-fishing|--no-contest|--no-strengthening) base+=("$1") ;;
    --strategy|--tap-rate|--ad-seconds|--minutes|--save) base+=("$1" "$2"); shift ;;
    *) echo "tools/economy.sh: unknown option $1" >&2; echo "$usage" >&2; exit 2 ;;
  esac
  shift
done
[[ "$seeds" =~ ^[1-9][0-9]*$ && "$first" =~ ^[0-9]+$ && "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "$usage" >&2; exit 2; }
build="${BUNGEO_BUILD:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release >/dev/null
cmake --build "$build" --target bungeo_economy -j "$jobs" >/dev/null
runner="$build/tools/economy/bungeo_economy"
mkdir -p "$out"

# One line per game: its folder, its seed, then its strategy options.
games="$out/games.txt"
: >"$games"
runs=()
add_strategy() {  # NAME OPTIONS...
  local name="$1" dir
  shift
  dir="$out/$(printf '%s' "$name" | tr -c 'A-Za-z0-9_.-' '-')"
  mkdir -p "$dir"
  rm -f "$dir"/seed-*
  for ((s = first; s < first + seeds; ++s)); do
    printf '%s\t%s\t%s\n' "$dir" "$s" "$*" >>"$games"
  done
  runs+=("$name=$dir")
}
for c in "${compares[@]}"; do
  [[ "$c" == *=* ]] || { echo "tools/economy.sh: --compare wants NAME=options, got '$c'" >&2; exit 2; }
done
add_strategy "$label" "${base[@]}"
for c in "${compares[@]}"; do
  # shellcheck disable=SC2206  # the options are words
  extra=(${c#*=})
  add_strategy "${c%%=*}" "${base[@]}" "${extra[@]}"
done
echo "$(wc -l <"$games") games, at most $jobs at a time" >&2
export runner
# shellcheck disable=SC2016  # expanded by the shell xargs starts
tr '\n' '\0' <"$games" | xargs -0 -P "$jobs" -I{} bash -c '
  IFS=$'"'"'\t'"'"' read -r dir seed opts <<<"$1"
  # shellcheck disable=SC2086
  "$runner" --out "$dir/seed-$seed.csv" --seed "$seed" --quiet $opts' _ {}
/usr/bin/python3 tools/economy/report.py "$out" "${runs[@]}"
