#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs every target of tests/fuzz for the
# given number of seconds (default 60) on a copy of its seed corpus, up to
# FUZZ_JOBS targets at a time (default: the number of processors). Exits non-zero
# when a target crashes or finds an input that breaks a property; such inputs are
# kept in build-fuzz/findings/<target>/ and are run again with
#   build-fuzz/fuzz/<target>_fuzz build-fuzz/findings/<target>/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${FUZZ_JOBS:-$(nproc)}

mkdir -p build-fuzz
if ! { cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
         -DQUORIM_FUZZ=ON -DQUORIM_SCREENS=OFF -DQUORIM_BENCHMARKS=OFF &&
       cmake --build build-fuzz --target quorim_fuzzers -j "$jobs"; } >build-fuzz/build.log 2>&1; then
  cat build-fuzz/build.log
  exit 1
fi

scratch=/tmp
[ -w /dev/shm ] && scratch=/dev/shm  # the targets write files, some with fsync
work=$(mktemp -d "$scratch/quorim-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT

targets=()
for f in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$f" _fuzz.cpp)
  targets+=("$name")
done

# One target: its own corpus copy, scratch folder and log.
run_target() {
  local name=$1 dir=$work/$1
  mkdir -p "$dir/corpus" "$dir/tmp" "$dir/artifacts"
  if [ -d "tests/fuzz/corpus/$name" ]; then cp -r "tests/fuzz/corpus/$name/." "$dir/corpus/"; fi
  local rc=0
  TMPDIR=$dir/tmp "build-fuzz/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/log" 2>&1 || rc=$?
  echo "$rc" >"$dir/rc"
}

running=0
for name in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$name" &
  running=$((running + 1))
done
wait

failed=0
for name in "${targets[@]}"; do
  dir=$work/$name
  rc=$(cat "$dir/rc")
  runs=$(grep -oE 'Done [0-9]+ runs' "$dir/log" | grep -oE '[0-9]+' || echo "?")
  if [ "$rc" = 0 ]; then
    printf '%-16s %12s runs  no findings\n' "$name" "$runs"
  else
    failed=1
    mkdir -p "build-fuzz/findings/$name"
    cp "$dir"/artifacts/* "build-fuzz/findings/$name/" 2>/dev/null || true
    cp "$dir/log" "build-fuzz/findings/$name/log"
    printf '%-16s FINDING (exit %s), see build-fuzz/findings/%s/\n' "$name" "$rc" "$name"
    grep -E 'ERROR|broken property|SUMMARY' "$dir/log" | head -5 | sed 's/^/    /'
  fi
done
exit "$failed"
