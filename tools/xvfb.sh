#!/usr/bin/env bash
# Runs a command on a virtual display of its own: Xvfb picks a free display number itself and
# writes it (-displayfd), so that two of these started at the same moment never take the same one
# (xvfb-run -a guesses a number and can collide). The exit code is the command's.
#   tools/xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]
set -euo pipefail
screen="${1:?usage: tools/xvfb.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGS...]}"
shift
number_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" 2>/dev/null &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  rm -f "$number_file"
}
trap stop EXIT
trap 'exit 143' TERM INT
# Xvfb writes the number, then a newline, once it accepts clients.
for _ in $(seq 1 200); do
  [ "$(wc -l <"$number_file")" -ge 1 ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.05
done
number="$(tr -d '[:space:]' <"$number_file")"
if [ -z "$number" ]; then
  echo "xvfb: the virtual display did not start" >&2
  exit 1
fi
rc=0
DISPLAY=":$number" "$@" || rc=$?
exit "$rc"
