#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build and
# its Debian package (checked by scripts/package.sh), then every test again,
# screens included (offscreen), under AddressSanitizer and
# UndefinedBehaviorSanitizer, then a short run of every fuzz target. Every
# step shows its output when it fails.
#   JOBS  parallel jobs of the builds, the tests and the fuzzers (default:
#         the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -j "$jobs")
bash scripts/package.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORIM_SANITIZE=ON -DQUORIM_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# Qt's and fontconfig's caches live for the whole process; they are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")
# A short run of every fuzz target (clang, libFuzzer) on its seed corpus.
FUZZ_JOBS=${FUZZ_JOBS:-$jobs} bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
