#!/usr/bin/env bash
# The game as a web page: builds the libraries once (tools/web/build_libs.sh) into the cache folder,
# then the game with emscripten into build/web/page, a folder any static web host can serve.
#   tools/web/build.sh            (cache: $BUNGEO_WEB_CACHE, default ~/.cache/bungeo-web)
set -euo pipefail
cd "$(dirname "$0")/../.."

cache="${BUNGEO_WEB_CACHE:-$HOME/.cache/bungeo-web}"
tools/web/build_libs.sh "$cache"
cache="$(cd "$cache" && pwd)"
export BUNGEO_WEB_PREFIX="$cache/prefix" EM_CACHE="$cache/emcache" EM_FROZEN_CACHE=
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emcc's optimiser needs Debian's acorn
emcmake cmake --preset web >/dev/null
cmake --build --preset web -j "${BUNGEO_JOBS:-6}"
echo "web: page in build/web/page ($(du -sh build/web/page | cut -f1))"
