#!/usr/bin/env bash
# Builds Release into build-release/, runs the speed figures and prints each
# beside its baseline of the same run, as a ratio. Warm cache; the syncs count
# only when TMPDIR lies on a real disk. Takes about a minute.
#   scripts/bench.sh            every figure
#   scripts/bench.sh --no-start without the programs started for real
set -euo pipefail
cd "$(dirname "$0")/.."
with_start=1
[ "${1:-}" = "--no-start" ] && with_start=0

benchmarks=(board_redraw_benchmark booking_benchmark cancel_search_benchmark usage_report_benchmark)
[ $with_start = 1 ] && benchmarks+=(startup_process_benchmark)

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j "$(nproc)" --target "${benchmarks[@]}" >/dev/null

# The runs stay beside the build for a closer look.
out=build-release/bench-results
rm -rf "$out"
mkdir -p "$out"
# The medians of a few repetitions, so that a busy moment of the machine
# does not decide a figure; the programs started for real run once (twenty
# starts, twenty seconds idle).
repetitions=${BENCH_REPETITIONS:-5}
for b in "${benchmarks[@]}"; do
  echo "running $b ..." >&2
  more=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true)
  [ "$b" = startup_process_benchmark ] && more=()
  "build-release/benchmarks/$b" "${more[@]}" --benchmark_out="$out/$b.json" \
    --benchmark_out_format=json >"$out/$b.txt" 2>&1 || { cat "$out/$b.txt" >&2; exit 1; }
done

python3 - "$out" <<'EOF'
import glob, json, sys

runs = {}
for path in glob.glob(sys.argv[1] + "/*.json"):
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name", "median") == "median":
            runs[b["run_name"].split("/")[0]] = b

def ns(name):
    b = runs[name]
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b["real_time"] * scale

def show(value):
    for unit, scale in (("ms", 1e6), ("us", 1e3)):
        if value >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value:.3g} ns"

rows = []
def ratio(figure, name, base, aim):
    if name in runs and base in runs:
        rows.append((figure, show(ns(name)), show(ns(base)), f"{ns(name) / ns(base):.2f}x", aim))

def counter(figure, name, base, key, unit, aim):
    if name in runs and base in runs:
        a, b = runs[name][key], runs[base][key]
        rows.append((figure, f"{a:.3g} {unit}", f"{b:.3g} {unit}", f"{a / b:.2f}x" if b else "-", aim))

ratio("redraw, nothing changed (hour rows) / one 15 KB pread", "BM_FullRedrawHourRows", "BM_PreadOfTheDay", "<= 2x")
ratio("redraw, nothing changed (half-hour rows) / pread", "BM_FullRedrawHalfHourRows", "BM_PreadOfTheDay", "<= 2x")
ratio("redraw, day must be read / pread", "BM_FullRedrawDayMustBeRead", "BM_PreadOfTheDay", "<= 3x")
ratio("booking (ClickCourt) / two synced record writes", "BM_ClickCourtBooking", "BM_TwoSyncedRecordWrites", "<= 1.2x")
ratio("lesson/event cancel search, 5 years / each week file read once", "BM_LessonCancelSearch", "BM_ReadEveryWeekFileOnce", "<= 1.5x")
ratio("fixed-hour cancel search, 5 years / each week file read once", "BM_FixedHourCancelSearch", "BM_ReadEveryWeekFileOnce", "<= 1.5x")
ratio("usage report (page and CSV), 5 full years / each week file read once", "BM_UsageReportFiveYears", "BM_ReadTheReportsWeekFilesOnce", "<= 3.5x")
ratio("cold start to board painted / empty 640x480 window", "BM_ColdStartToBoardPainted", "BM_ColdStartEmptyWindow", "<= 1.3x")
counter("peak resident memory / empty window", "BM_ColdStartToBoardPainted", "BM_ColdStartEmptyWindow", "rss_mb", "MB", "<= 1.2x")
counter("idle CPU, touch reader polling / empty window", "BM_IdleCpuBoard", "BM_IdleCpuEmptyWindow", "cpu_percent", "%", "< 0.1 % of a core")

widths = [max(len(r[i]) for r in rows + [("figure", "measured", "baseline", "ratio", "aim")]) for i in range(5)]
for r in [("figure", "measured", "baseline", "ratio", "aim")] + rows:
    print("  ".join(c.ljust(w) if i == 0 else c.rjust(w) for i, (c, w) in enumerate(zip(r, widths))))
EOF
