#!/usr/bin/env bash
# Builds the Debian package of a configured and built folder (default build/release) with
# cpack -G DEB, checks that it depends on the runtime libraries and fonts-nanum (and ships no copy
# of its fonts), unpacks it into a scratch folder
# and starts the unpacked game under Xvfb until it has drawn the play room (a screenshot checked
# like the window test's). With --install it installs the package for real (dpkg -i, as root)
# and starts /usr/bin/bungeo the same way.
#   tools/check_deb.sh [--install] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
install=0
if [ "${1:-}" = --install ]; then
  install=1
  shift
fi
build="$(cd "${1:-build/release}" && pwd)"
out="$build/package"
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb="$(ls "$out"/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "check_deb: $(basename "$deb"), $(du -h "$deb" | cut -f1), Depends: $depends"
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libstdc++6 fonts-nanum; do
  if ! grep -q "$dep" <<<"$depends"; then
    echo "check_deb: the package does not depend on $dep" >&2
    exit 1
  fi
done
# The fonts come from fonts-nanum: the package carries links to them, no copies.
if dpkg-deb -c "$deb" | grep -E '^-.*\.ttf$'; then
  echo "check_deb: the package carries copies of fonts (above); they belong to fonts-nanum" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
if [ "$install" = 1 ]; then
  dpkg -i "$deb"
  bin=/usr/bin/bungeo
else
  dpkg-deb -x "$deb" "$scratch/root"
  bin="$scratch/root/usr/bin/bungeo"
fi
mkdir -p "$scratch/save"
SDL_AUDIODRIVER=dummy tools/xvfb.sh 720x1280x24 \
  "$bin" --save-dir "$scratch/save" --seed 7 --screenshot "$scratch/play.png" --screenshot-frame 220
/usr/bin/python3 tests/check_screenshot.py "$scratch/play.png"
echo "check_deb: the packaged game ($bin) starts and draws the play room"
