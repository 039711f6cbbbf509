#!/usr/bin/env bash
# The window's figures beside the bare SDL window (bench/bare/), in one run under one Xvfb (a
# 1080 x 1920 screen, so a 972 x 1721 window), printed as a table with each goal and whether it
# is met:
#   - idle memory (VmRSS) on the play screen, the shop and the book, each 60 s after the start (the
#     screens are reached by frame 271; the pictures not drawn for 30 s since, the start screen's
#     among them, are let go by then even when a busy machine slows the first frames), with what
#     the sprites' textures hold;
#   - whole-process CPU on the idle play screen over 10 s, canvas at the renderer's choice and full;
#   - the heaviest recorded frame at 972 x 1721 through the render target and as raw SDL calls
#     (BM_WindowFrame of bungeo_bench);
#   - process start to the first present (median of 5).
#   bench/window_table.sh [BUILD_DIR]     (default build/release)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" != --inside-display ]; then
  exec "$here/tools/xvfb.sh" 1080x1920x24 "$0" --inside-display "${1:-$here/build/release}"
fi
build="$2"
game="$build/bungeo"
bare="$build/bench/bungeo_bare_window"
export SDL_AUDIODRIVER=dummy
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tick=$(getconf CLK_TCK)

# --- Memory: the three screens side by side with the bare window, reached by device events.
: > "$work/play.events"  # the play screen itself: nothing pressed
printf '200 press 240 668\n201 release 240 668\n230 press 368 288\n231 release 368 288\n' > "$work/shop.events"
printf '200 press 240 668\n201 release 240 668\n230 press 368 448\n231 release 368 448\n270 press 368 128\n271 release 368 128\n' > "$work/book.events"
pids=()
for screen in play shop book; do
  mkdir -p "$work/$screen"
  BUNGEO_REPORT_TEXTURES=1 "$game" --save-dir "$work/$screen" --events "$work/$screen.events" \
    2> "$work/$screen.err" > /dev/null &
  pids+=($!)
done
"$bare" & bare_pid=$!
sleep 60
for i in 0 1 2; do
  screen=(play shop book); screen=${screen[$i]}
  awk '/VmRSS/ {print $2}' "/proc/${pids[$i]}/status" > "$work/$screen.rss"
done
awk '/VmRSS/ {print $2}' "/proc/$bare_pid/status" > "$work/bare.rss"
kill "${pids[@]}" "$bare_pid"; wait 2>/dev/null || true
bare_rss=$(cat "$work/bare.rss")

# --- Idle CPU: 3 s to reach the play screen, then 10 s of the process's own counters.
cpu() {  # PID -> percent of one core over 10 s
  local a b
  sleep 3
  a=$(awk '{print $14 + $15}' "/proc/$1/stat")
  sleep 10
  b=$(awk '{print $14 + $15}' "/proc/$1/stat")
  echo $(( (b - a) * 100 / tick / 10 ))
}
"$bare" & p=$!; bare_cpu=$(cpu $p); kill $p; wait $p 2>/dev/null || true
declare -A game_cpu
for scale in auto full; do
  rm -rf "$work/c"; mkdir -p "$work/c"
  BUNGEO_CANVAS_SCALE=$scale "$game" --save-dir "$work/c" 2>/dev/null & p=$!
  game_cpu[$scale]=$(cpu $p); kill $p; wait $p 2>/dev/null || true
done

# --- The heaviest recorded frame at full size, through the target and raw.
"$build/bench/bungeo_bench" --benchmark_filter='BM_WindowFrame/raw:[01]/heavy:1/px_wide:972' \
  --benchmark_time_unit=ms --benchmark_repetitions=3 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null \
  > "$work/frame.csv" || true
frame_ms() { awk -F, -v n="\"BM_WindowFrame/raw:$1/heavy:1/px_wide:972/real_time_median\"" '$1 == n {printf "%.1f", $3}' "$work/frame.csv"; }
target_ms=$(frame_ms 0); raw_ms=$(frame_ms 1)

# --- Start-up: the system clock before the exec against the one the program prints at its first present.
first_present() {
  local t0 out
  t0=$(date +%s.%N)
  out="$("$@" 2>&1 >/dev/null | sed -n 's/.*first frame presented at //p')"
  echo "$out - $t0" | bc
}
median5() { printf '%s\n' "$@" | sort -n | sed -n 3p; }
bare_t=(); game_t=()
for _ in 1 2 3 4 5; do
  bare_t+=("$(first_present "$bare" --first-frame)")
  rm -rf "$work/f"; mkdir -p "$work/f"
  game_t+=("$(BUNGEO_REPORT_FIRST_FRAME=1 first_present "$game" --save-dir "$work/f" --screenshot "$work/f.png" \
    --screenshot-frame 2)")
done
bare_start=$(median5 "${bare_t[@]}"); game_start=$(median5 "${game_t[@]}")

# --- The table.
row() {  # what, game, bare, ratio, goal, met
  printf '| %s | %s | %s | %s | %s | %s |\n' "$@"
}
ratio() { echo "scale=2; $1 / $2" | bc; }
met() { if [ "$(echo "$1 <= $2" | bc)" = 1 ]; then echo yes; else echo NO; fi; }
echo "| what | game | bare window | ratio | goal | met |"
echo "|---|---|---|---|---|---|"
for screen in play shop book; do
  rss=$(cat "$work/$screen.rss")
  tex="$( (grep "sprite textures" "$work/$screen.err" || true) | tail -n 1 | sed 's/.*textures \([0-9]*\) bytes in \([0-9]*\) strips (\(.*\))/\1 \2 \3/')"
  read -r tex_bytes tex_strips tex_res <<< "$tex"
  r=$(ratio "$rss" "$bare_rss")
  if [ -n "${tex_bytes:-}" ]; then
    tex="sprite textures: $((tex_bytes / 1048576)) MB in $tex_strips strips, $tex_res"
  else
    tex="sprite textures not reported by this build"
  fi
  row "idle RSS, $screen screen ($tex)" \
    "$((rss / 1024)) MB" "$((bare_rss / 1024)) MB" "${r}x" "<= 1.3x" "$(met "$r" 1.3)"
done
r=$(ratio "${game_cpu[auto]}" "$bare_cpu")
row "idle CPU, auto canvas" "${game_cpu[auto]} %" "$bare_cpu %" "${r}x" "<= 1.3x" "$(met "$r" 1.3)"
r=$(ratio "${game_cpu[full]}" "$bare_cpu")
row "idle CPU, full canvas (972 x 1721)" "${game_cpu[full]} %" "$bare_cpu %" "${r}x" "<= 1.5x" "$(met "$r" 1.5)"
if [ -n "$target_ms" ] && [ -n "$raw_ms" ]; then
  row "heaviest frame, full canvas" "$target_ms ms" "its draw list raw: $raw_ms ms" "$(ratio "$target_ms" "$raw_ms")x" \
    "<= 16.7 ms" "$(met "$target_ms" 16.7)"
else
  row "heaviest frame, full canvas" "(the benchmark did not run)" "" "" "<= 16.7 ms" "NO"
fi
r=$(ratio "$game_start" "$bare_start")
row "start to first present (median of 5)" "$game_start s" "$bare_start s" "${r}x" "<= 1.15x" "$(met "$r" 1.15)"
