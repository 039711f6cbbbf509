#!/usr/bin/env bash
# Builds the page (tools/web/build.sh) and runs its tests in Debian's headless Chromium through
# playwright-core, which npm installs once into the cache folder (outside the clone).
set -euo pipefail
cd "$(dirname "$0")/../.."

cache="${BUNGEO_WEB_CACHE:-$HOME/.cache/bungeo-web}"
playwright_version=1.49.1
tools/web/build.sh
cache="$(cd "$cache" && pwd)"
if [ "$(node -p "try { require('$cache/node/node_modules/playwright-core/package.json').version } catch { '' }")" != "$playwright_version" ]; then
  npm install --prefix "$cache/node" --no-audit --no-fund --silent "playwright-core@$playwright_version"
fi
NODE_PATH="$cache/node/node_modules" BUNGEO_PAGE="$PWD/build/web/page" node --test tools/web/test/page_test.cjs
