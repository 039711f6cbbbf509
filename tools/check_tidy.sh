#!/usr/bin/env bash
# clang-tidy over every source file of src/ (but the browser build's web_*.cpp, which only emscripten
# compiles), with the checks of .clang-tidy, against the compile commands of a build folder (default
# build/release, which must have been configured):
#   tools/check_tidy.sh [BUILD_DIR]
# Exit code 0 when no file has a finding, 1 otherwise (the findings are printed).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy: no $build/compile_commands.json; configure first (cmake --preset release)" >&2
  exit 2
fi
tidy="$(command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
  echo "check_tidy: clang-tidy is not installed (apt-get install clang-tidy)" >&2
  exit 2
fi
jobs="${BUNGEO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
log="$(mktemp)"
trap 'rm -rf "$log" "$log.d"' EXIT
mkdir -p "$log.d"
# One log per file, so that the findings of parallel runs do not interleave.
git ls-files 'src/*.cpp' 'server/*.cpp' ':!:src/platform/sdl/web_*.cpp' | xargs -P "$jobs" -I{} sh -c \
  '"$0" -p "$1" --quiet "$2" > "$3/$(echo "$2" | tr / _).log" 2>&1 || true' "$tidy" "$build" {} "$log.d"
cat "$log.d"/*.log > "$log"
findings=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" || true)
if [ "$findings" -gt 0 ]; then
  grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' "$log"
  echo "check_tidy: $findings findings in src/"
  exit 1
fi
echo "check_tidy: src/ is clean ($(git ls-files 'src/*.cpp' 'server/*.cpp' ':!:src/platform/sdl/web_*.cpp' | wc -l) files)"
