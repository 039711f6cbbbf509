#!/usr/bin/env bash
# Whether every C++ file of the tree (src/, tests/, bench/, tools/, server/, fuzz/) is as .clang-format lays it out.
#   tools/check_format.sh         lists the files that are not, exit code 1 when there is one
#   tools/check_format.sh --fix   formats them in place (clang-format -i)
# Tables aligned by hand keep their layout between `// clang-format off` and `// clang-format on`.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check_format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'tools/*.cpp' 'tools/*.h' 'server/*.cpp' 'server/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  echo "check_format: formatted ${#files[@]} files"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if ((${#bad[@]})); then
  printf '  %s\n' "${bad[@]}"
  echo "check_format: ${#bad[@]} of ${#files[@]} files need formatting (tools/check_format.sh --fix)"
  exit 1
fi
echo "check_format: all ${#files[@]} files are formatted"
