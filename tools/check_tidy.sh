#!/usr/bin/env bash
# clang-tidy over every source file of src/ and server/ (but the browser build's web_*.cpp, which
# only emscripten compiles), with the checks of .clang-tidy, against the compile commands of a build
# folder (default build/release, which must have been configured), through LLVM's run-clang-tidy
# (parallel, one file's output at a time):
#   tools/check_tidy.sh [BUILD_DIR]
# Exit code 0 when no file has a finding, 1 otherwise (the findings are printed).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check_tidy: no $build/compile_commands.json; configure first (cmake --preset release)" >&2
  exit 2
fi
# Debian names it after its LLVM version (run-clang-tidy-14), and may link run-clang-tidy to it.
runner="$(command -v run-clang-tidy || command -v run-clang-tidy-14 || true)"
if [ -z "$runner" ] || ! command -v clang-tidy >/dev/null; then
  echo "check_tidy: run-clang-tidy is not installed (apt-get install clang-tidy)" >&2
  exit 2
fi
jobs="${BUNGEO_JOBS:-$(nproc 2>/dev/null || echo 2)}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# Paths in the compile commands are absolute: the files of src/ and server/, not the page's side.
files='^(?!.*/src/platform/sdl/web_)'"$PWD"'/(src|server)/.*\.cpp$'
rc=0
"$runner" -p "$build" -j "$jobs" -quiet "$files" >"$log" 2>&1 || rc=$?
findings=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" || true)
checked=$(grep -cE '^clang-tidy(-[0-9]+)? ' "$log" || true)
if [ "$findings" -gt 0 ] || [ "$rc" != 0 ]; then
  grep -vE '^clang-tidy(-[0-9]+)? |^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^Use -system-headers' "$log"
  echo "check_tidy: $findings findings in src/ and server/ (run-clang-tidy exit code $rc)"
  exit 1
fi
echo "check_tidy: src/ and server/ are clean ($checked files)"
