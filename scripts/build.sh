#!/usr/bin/env bash
# Configures and builds into build/ (programs in build/bin/): everything, or
# only the targets named (scripts/demo.sh builds the three programs).
#   JOBS  parallel jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" "${targets[@]}"
