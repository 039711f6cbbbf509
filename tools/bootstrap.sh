#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running game or a full test run.
#   tools/bootstrap.sh run    install what is missing, build (release), start the game in a window
#   tools/bootstrap.sh test   install what is missing, build (release), run every test with ctest
# Safe to repeat: it installs only missing packages and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-run}"
shift || true
packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-nanum nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-cairo xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if ((${#missing[@]})); then
  echo "bootstrap: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

case "$mode" in
  run) exec build/release/bungeo "$@" ;;
  test) ctest --preset release -j "$jobs" "$@" ;;
  *) echo "usage: tools/bootstrap.sh run|test" >&2; exit 2 ;;
esac
