#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build and
# its Debian package, then every test again, screens included (offscreen),
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-layers.sh
bash scripts/build.sh
jobs=$(nproc)
(cd build && ctest --output-on-failure -j "$jobs")
# The Debian package of the programs and the server's unit.
(cd build && cpack >/dev/null 2>&1 && dpkg-deb -c quorim_1.0.0_amd64.deb > package-contents.txt &&
  grep -q 'bin/quorim-server$' package-contents.txt && echo "package: build/quorim_1.0.0_amd64.deb")
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUORIM_SANITIZE=ON -DQUORIM_BENCHMARKS=OFF >/dev/null
cmake --build build-asan -j "$jobs"
# Qt's and fontconfig's caches live for the whole process; they are not ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
(cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")
# A short run of every fuzz target (clang, libFuzzer) on its seed corpus.
bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
