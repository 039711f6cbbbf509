#!/usr/bin/env bash
# One command from a fresh Debian 12 machine to a running game or a full test run.
#   tools/bootstrap.sh run    install what is missing, build (release), start the game in a window
#   tools/bootstrap.sh run --virtual   the same on a virtual display (Xvfb), for a machine without one
#   tools/bootstrap.sh test   install what is missing, build (release), run every test with ctest, then
#                             the benchmarks once, the tests under the asan preset, the two-worlds
#                             test under the tsan preset, the package, and
#                             the fuzzers (saves 60 s, script and event files 20 s each), the clang-tidy and clang-format checks, and
#                             the web page's tests in headless Chromium, the instruction-count gate
#                             (each a step; all run)
#   tools/bootstrap.sh web [--https [CERT KEY]] [PORT [HOST]]  install what is missing, build the web
#                             page (build/web/page) and serve it on localhost:8080 (libraries built once
#                             into ~/.cache/bungeo-web); --https with the certificate given or a self-made one
#   tools/bootstrap.sh board [PORT]   install what is missing, build (release) and start the online
#                             leaderboard server (bungeo-board) on 127.0.0.1:PORT (default 8088) with
#                             its SQLite file in ~/.local/share/bungeo-board/; then play against it with
#                             tools/bootstrap.sh run --board http://127.0.0.1:8088
# Safe to repeat: it installs only missing packages and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-run}"
shift || true

# --- run: the window needs a display; say so before anything is installed or built.
virtual=0
if [ "$mode" = run ] && [ "${1:-}" = --virtual ]; then
  virtual=1
  shift
fi
if [ "$mode" = run ] && [ "$virtual" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "bootstrap: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  echo "bootstrap: 'tools/bootstrap.sh run --virtual' starts it on a virtual display (Xvfb) instead." >&2
  exit 1
fi
packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  fonts-nanum nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-cairo python3-numpy xvfb xauth libdouble-conversion-dev libfast-float-dev
  clang libclang-rt-14-dev
  valgrind jq python3-matplotlib xdotool
)
# --- Desktop packaging and the test command's checks: the .desktop and AppStream validators, the
# .deb's library scan (dpkg-shlibdeps, file), clang-tidy and clang-format.
packages+=(desktop-file-utils appstream dpkg-dev file clang-tidy clang-format)
# --- The leaderboard server (server/): its HTTP library, SQLite, PostgreSQL with libpqxx and the
# throwaway clusters of its tests (pg_virtualenv), ICU for nicknames, OpenSSL for token hashes,
# libcurl for the game's side, wrk for the load figures.
packages+=(libcpp-httplib-dev libsqlite3-dev libpqxx-dev postgresql postgresql-common libicu-dev libssl-dev
  libcurl4-openssl-dev wrk)
# --- The web page: emscripten (and patch, for our patch to SDL), the fonts' cutter, brotli for the
# precompressed copies, the music's encoder, two PNG recompressors, openssl for a self-made
# certificate (web --https), the browser for its tests (npm from Debian only where the machine has no npm of its own).
if [ "$mode" = web ] || [ "$mode" = test ]; then
  packages+=(emscripten patch python3-fonttools python3-pil python3-brotli vorbis-tools optipng zopfli openssl)
  if [ "$mode" = test ]; then packages+=(chromium); fi
  if ! command -v npm >/dev/null; then packages+=(npm); fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if ((${#missing[@]})); then
  echo "bootstrap: installing ${#missing[@]} Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  # --- Another apt or dpkg (an unattended upgrade, a software centre) may hold the package lock:
  # wait for it (apt's lock timeout for dpkg's lock; retries for the lists and archive locks,
  # which apt-get does not wait for) instead of stopping with exit code 100.
  apt_get() {
    local err rc try
    err="$(mktemp)"
    for try in $(seq 1 60); do
      rc=0
      "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$err" || rc=$?
      cat "$err" >&2
      if [ "$rc" = 0 ] || ! grep -qiE 'could not get lock|unable to (acquire|lock)' "$err"; then
        rm -f "$err"
        return "$rc"
      fi
      echo "bootstrap: another package manager holds the lock; waiting for it (try $try of 60)" >&2
      sleep 10
    done
    rm -f "$err"
    return 100
  }
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="${BUNGEO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ "$mode" = web ]; then
  BUNGEO_JOBS="$jobs" tools/web/build.sh
  # A phone on the same network: tools/bootstrap.sh web --https 8080 0.0.0.0, then the machine's
  # address (over plain http such a phone gets no service worker and no tab lock).
  web_cache="${BUNGEO_WEB_CACHE:-$HOME/.cache/bungeo-web}"
  NODE_PATH="$(tools/web/node_deps.sh "$web_cache")" exec node tools/web/serve.cjs build/web/page "$@"
fi
# The test command builds the ci preset (the release build, where warnings are errors) with the
# machine's job count; a player's build does not treat warnings as errors.
if [ "$mode" = test ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$jobs"
else
  cmake --preset release -DBUNGEO_WERROR=OFF >/dev/null
  cmake --build --preset release -j "$jobs"
fi

# --- run --virtual: Xvfb as the display; a private runtime folder where the session gives none,
# so that the libraries that look for one (Wayland's client library, audio clients) do not warn.
run_virtual() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)"
    export XDG_RUNTIME_DIR
  fi
  # Xvfb picks a free display itself and writes its number (-displayfd), so that a newcomer can
  # watch the game or drive it on that display.
  local number_file xvfb display rc=0
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>"$number_file" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  display=":$(tr -d '[:space:]' <"$number_file")"
  rm -f "$number_file"
  if [ "$display" = ":" ]; then
    echo "bootstrap: the virtual display (Xvfb) did not start" >&2
    kill "$xvfb" 2>/dev/null || true
    exit 1
  fi
  echo "bootstrap: starting the game on the virtual display $display (Xvfb, 720 x 1280)"
  echo "bootstrap: watch it with 'x11vnc -display $display' and a VNC viewer, drive it with" \
    "'DISPLAY=$display xdotool ...', or take a picture with 'xwd -display $display -root'"
  DISPLAY="$display" build/release/bungeo "$@" || rc=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$rc"
}

# --- test: every check, each a step of its own; every step runs, and the exit code is 0 only when
# all passed. The whole-tree format check comes last.
test_all() {
  local failed=() started=$SECONDS
  step() {
    local name="$1" t=$SECONDS
    shift
    echo "bootstrap: ---- $name"
    if "$@"; then
      echo "bootstrap: ---- $name: passed ($((SECONDS - t)) s)"
    else
      echo "bootstrap: ---- $name: FAILED ($((SECONDS - t)) s)"
      failed+=("$name")
    fi
  }
  asan_tests() {
    cmake --preset asan -DBUNGEO_WERROR=ON >/dev/null && cmake --build --preset asan -j "$jobs" && ctest --preset asan -j "$jobs"
  }
  step "tests (release build, ci preset)" ctest --preset ci -j "$jobs" "$@"
  # No thresholds: this catches a benchmark that no longer builds or crashes.
  step "benchmarks, one brief run" env SDL_AUDIODRIVER=dummy tools/xvfb.sh 720x1280x24 \
    build/release/bench/bungeo_bench --benchmark_min_time=0.01
  step "tests under AddressSanitizer and UndefinedBehaviorSanitizer (asan preset)" asan_tests
  tsan_tests() {
    cmake --preset tsan -DBUNGEO_WERROR=ON >/dev/null && cmake --build --preset tsan -j "$jobs" && ctest --preset tsan
  }
  step "two worlds in two threads, the save writer, the board server and its client under ThreadSanitizer (tsan preset)" tsan_tests
  step "Debian package" tools/check_deb.sh build/release
  step "clang-tidy on src/" env BUNGEO_JOBS="$jobs" tools/check_tidy.sh build/release
  # The save reader and writer under libFuzzer for a minute, the script and event-file readers for
  # 20 s each (tools/fuzz.sh SECONDS runs longer).
  step "fuzzers: saves 60 s, script and event-file readers 20 s each (fuzz preset)" env FUZZ_JOBS="$jobs" tools/fuzz.sh 60
  step "web page: built, and its tests in headless Chromium" env BUNGEO_JOBS="$jobs" tools/web/test.sh
  # A fixed headless tapping run under cachegrind against the committed baseline (+3 % or -1 % fails).
  step "instruction-count gate" tools/insn_gate.sh
  step "clang-format on the whole tree" tools/check_format.sh
  echo "bootstrap: all steps took $((SECONDS - started)) s"
  if ((${#failed[@]})); then
    printf 'bootstrap: failed: %s\n' "${failed[@]}"
    return 1
  fi
}

case "$mode" in
  board)
    data="${XDG_DATA_HOME:-$HOME/.local/share}/bungeo-board"
    mkdir -p "$data"
    echo "bootstrap: the leaderboard server on http://127.0.0.1:${1:-8088} (database $data/board.db; Ctrl+C stops it)"
    exec build/release/server/bungeo-board --db "sqlite:$data/board.db" --port "${1:-8088}"
    ;;
  run)
    if [ "$virtual" = 1 ]; then run_virtual "$@"; fi
    exec build/release/bungeo "$@"
    ;;
  test) test_all "$@" ;;
  *) echo "usage: tools/bootstrap.sh run [--virtual] [GAME OPTIONS] | test [CTEST OPTIONS] | web [--https [CERT KEY]] [PORT [HOST]] | board [PORT]" >&2; exit 2 ;;
esac
