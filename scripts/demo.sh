#!/usr/bin/env bash
# Installs what is missing, builds, creates a demo data directory when there is
# none, and starts the terminal on it. Extra arguments go to the terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The three programs only: the first board comes without waiting for the
# tests, benchmarks and fuzzers.
bash scripts/build.sh quorimclient quorim-server quorim-data
data=build/bin/data
if [ ! -e "$data/quorim.ini" ]; then
  build/bin/quorim-data --data "$data" make-demo
fi
exec build/bin/quorimclient --data "$data" "$@"
