#!/usr/bin/env bash
# The board's load figures: 1 M stored scores, then rank reads, top reads and posts with wrk, and
# contest replays with replays.py.
#   bench/board/run.sh sqlite [N]        on a SQLite file in a temporary folder
#   bench/board/run.sh postgresql [N]    on a throwaway PostgreSQL cluster (pg_virtualenv)
# Uses build/release/server/bungeo-board (cmake --build --preset release first), or $BOARD_BIN.
set -euo pipefail
cd "$(dirname "$0")/../.."
kind="${1:-sqlite}"
n="${2:-1000000}"
bin="${BOARD_BIN:-$PWD/build/release/server/bungeo-board}"
export BOARD_BENCH="$PWD/bench/board"
if [ "$kind" = postgresql ] && [ -z "${PGHOST:-}" ]; then exec server/tests/with_postgresql.sh "$0" "$@"; fi
tmp="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
export BOARD_TOKENS="$tmp/tokens"
if [ "$kind" = sqlite ]; then db="sqlite:$tmp/board.db"; else db="postgresql:"; fi
port=18088
open_flags=(--rate-address 1e9 --burst-address 1e9 --rate-token 1e9 --burst-token 1e9)
start() {
  "$bin" --db "$db" --port "$port" "${open_flags[@]}" 2>"$tmp/server.log" &
  pid=$!
  for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/healthz" >/dev/null && return; sleep 0.1; done
  echo "the server did not start" >&2
  exit 1
}
start
kill -TERM "$pid"
wait "$pid"
echo "== seeding $n scores ($kind)"
t0=$SECONDS
if [ "$kind" = sqlite ]; then python3 bench/board/seed.py sqlite "$tmp/board.db" "$n" "$BOARD_TOKENS"
else python3 bench/board/seed.py postgresql "$n" "$BOARD_TOKENS"; fi
echo "seeded in $((SECONDS - t0)) s"
start
url="http://127.0.0.1:$port"
echo "== rank reads, one client (latency of one read)"
wrk -t1 -c1 -d10s --latency -s bench/board/rank.lua "$url" | sed -n '/Latency Distribution/,/Requests\/sec/p'
echo "== rank reads, 32 clients"
wrk -t4 -c32 -d10s --latency -s bench/board/rank.lua "$url" | sed -n '/Latency Distribution/,/Requests\/sec/p'
echo "== top 10, 32 clients"
wrk -t4 -c32 -d10s --latency "$url/v1/boards/time?n=10" | sed -n '/Latency Distribution/,/Requests\/sec/p'
echo "== posts, 32 clients"
wrk -t4 -c32 -d10s --latency -s bench/board/post.lua "$url" | sed -n '/Latency Distribution/,/Requests\/sec/p'
echo "== rank reads, 16 clients, while 16 others post"
wrk -t2 -c16 -d12s -s bench/board/post.lua "$url" >"$tmp/posts_beside.txt" &
beside=$!
sleep 1
wrk -t2 -c16 -d10s --latency -s bench/board/rank.lua "$url" | sed -n '/Latency Distribution/,/Requests\/sec/p'
wait "$beside"
echo "(posts beside them: $(grep 'Requests/sec' "$tmp/posts_beside.txt"))"
echo "== contest replays"
tok="$(curl -sf -X POST "$url/v1/accounts" -d '{"nickname":"bench"}' | python3 -c 'import json,sys; print(json.load(sys.stdin)["token"])')"
python3 bench/board/replays.py "$port" "$tok" 200 1 "$pid"
python3 bench/board/replays.py "$port" "$tok" 600 "$(nproc)" "$pid"
echo "== the server's own counts"
curl -sf "$url/metrics" | grep -E '^bungeo_board_requests_total|replay_seconds_(sum|count)'
