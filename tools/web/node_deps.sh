#!/usr/bin/env bash
# The page's node packages from npm, installed once into the cache folder (outside the clone):
# sirv (the web server) and playwright-core (drives Debian's Chromium in the tests). Prints the
# folder to put in NODE_PATH.
#   tools/web/node_deps.sh CACHE_DIR
set -euo pipefail
cache="${1:?usage: node_deps.sh CACHE_DIR}"
mkdir -p "$cache/node"
wanted=(playwright-core@1.49.1 sirv@3.0.2)
for p in "${wanted[@]}"; do
  name="${p%@*}" version="${p##*@}"
  if [ "$(node -p "try { require('$cache/node/node_modules/$name/package.json').version } catch { '' }")" != "$version" ]; then
    npm install --prefix "$cache/node" --no-audit --no-fund --silent "${wanted[@]}" >&2
    break
  fi
done
echo "$cache/node/node_modules"
