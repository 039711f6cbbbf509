#!/usr/bin/env bash
# The page's node packages from npm (tools/web/package.json, pinned by its package-lock.json):
# sirv (the web server) and playwright-core (drives Debian's Chromium in the tests). `npm ci`
# installs them into the cache folder (outside the clone), again only when the lockfile changed.
# Prints the folder to put in NODE_PATH.
#   tools/web/node_deps.sh CACHE_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${1:?usage: node_deps.sh CACHE_DIR}"
node="$cache/node"
mkdir -p "$node"
# The lockfile of the last install that finished (a copy made after `npm ci` succeeded).
if ! cmp -s "$here/package-lock.json" "$node/installed.lock" || ! cmp -s "$here/package.json" "$node/package.json"; then
  rm -f "$node/installed.lock"
  cp "$here/package.json" "$here/package-lock.json" "$node/"
  (cd "$node" && npm ci --no-audit --no-fund --silent) >&2
  cp "$here/package-lock.json" "$node/installed.lock"
fi
echo "$node/node_modules"
