#!/usr/bin/env bash
# Builds the page (tools/web/build.sh) and runs its tests in Debian's headless Chromium through
# playwright-core, which npm installs once into the cache folder (outside the clone).
set -euo pipefail
cd "$(dirname "$0")/../.."

cache="${BUNGEO_WEB_CACHE:-$HOME/.cache/bungeo-web}"
tools/web/build.sh
cache="$(cd "$cache" && pwd)"
NODE_PATH="$(tools/web/node_deps.sh "$cache")" BUNGEO_PAGE="$PWD/build/web/page" node --test tools/web/test/page_test.cjs
