#!/usr/bin/env bash
# Builds the page (tools/web/build.sh) and runs its tests in Debian's headless Chromium through
# playwright-core, which npm installs once into the cache folder (outside the clone).
set -euo pipefail
cd "$(dirname "$0")/../.."

cache="${BUNGEO_WEB_CACHE:-$HOME/.cache/bungeo-web}"
tools/web/build.sh
cache="$(cd "$cache" && pwd)"
# The board's test plays against build/release/server/bungeo-board (skipped when it is not built).
NODE_PATH="$(tools/web/node_deps.sh "$cache")" BUNGEO_PAGE="$PWD/build/web/page" node --test tools/web/test/page_test.cjs \
  tools/web/test/board_test.cjs
