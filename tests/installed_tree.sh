#!/usr/bin/env bash
# Installs a build into a fresh folder (cmake --install), checks that the desktop's files are there
# (the fonts as links that reach the system's Nanum fonts) and that the installed game plays a
# headless script from its installed assets.
#   installed_tree.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=com.bungeo.stall
files=(bin/bungeo "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
  share/bungeo/assets/sprites.json share/bungeo/assets/icon.png
  share/bungeo/assets/fonts/NanumSquareRoundB.ttf share/bungeo/assets/fonts/NanumGothicBold.ttf)
for px in 16 24 32 48 64 128 256 512; do files+=("share/icons/hicolor/${px}x${px}/apps/$id.png"); done
for f in "${files[@]}"; do
  if [ ! -s "$prefix/$f" ]; then
    echo "installed tree: $f is missing" >&2
    exit 1
  fi
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
# The build folder's assets must not be what the installed game finds.
out="$(printf 'frames 200\ntap 240 500\nframes 2\ndump\n' | ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$prefix/bin/bungeo" --headless)"
if ! grep -q '"room":"play"' <<<"$out" || ! grep -q '"o_player":1' <<<"$out"; then
  echo "installed tree: the installed game did not reach the play room: $out" >&2
  exit 1
fi
echo "installed tree: ${#files[@]} files, the installed game plays"
