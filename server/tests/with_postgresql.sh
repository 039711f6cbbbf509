#!/usr/bin/env bash
# Runs a command inside a throwaway PostgreSQL cluster (pg_virtualenv) on a free port of its own:
# clusters made at the same moment (tests in parallel) would otherwise pick the same next port.
set -euo pipefail
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
exec pg_virtualenv -t -c "-p $port" "$@"
