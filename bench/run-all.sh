#!/bin/sh
# Runs every benchmark against its baseline and prints a summary table:
#   start-up to the first painted frame against a minimal Qt window  (bench/startup.sh)
#   opening each module window     against an empty QDialog           (bench_windows)
#   the engine's key throughput    against long double op + format    (bench_engine)
#   Setup's copy of a large file   against cp                         (bench_copy)
#
#   bench/run-all.sh [build-dir]        (default: build-bench in the repository)
#
# Builds what it needs in build-dir (Release) and installs nothing: it needs
# only what scripts/test.sh has installed (Xvfb for the windows; without it
# the offscreen platform is used). Every figure is a median of several runs,
# each ratio against a baseline measured in the same run.
# Environment: STARTUP_RUNS (default 15), WINDOW_REPS (40), ENGINE_REPS
# (5000), COPY_MIB (200), COPY_RUNS (7), JOBS (2).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
jobs=${JOBS:-2}

echo "== Tivadex benchmarks, $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores"
echo "== load before: $(uptime | sed 's/.*load average/load average/')"

# --- build (Release, own folder) ------------------------------------------
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ "$type" != Release ]; then
  gen=
  command -v ninja >/dev/null 2>&1 && [ ! -f "$build/CMakeCache.txt" ] && gen="-G Ninja"
  # shellcheck disable=SC2086
  cmake -S "$here" -B "$build" $gen -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTIVADEX_BENCHMARKS=ON >/dev/null
fi
echo "== building in $build (Release)"
cmake --build "$build" -j"$jobs" \
  --target tivadex bench_minimal_window bench_firstframe bench_windows bench_engine bench_copy >/dev/null

# --- one display for the window benchmarks ----------------------------------
. "$here/bench/display.sh"
out=$(mktemp -d)
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$out"
}
trap cleanup EXIT INT TERM
start_display

# --- the benchmarks ---------------------------------------------------------
# Runs one benchmark, keeping its output for the summary; stops on a failure.
bench() {
  name=$1
  shift
  echo
  echo "== $name: $*"
  if ! "$@" >"$out/$name"; then
    cat "$out/$name"
    echo "run-all: $name failed" >&2
    exit 1
  fi
  cat "$out/$name"
}
bench startup "$here/bench/startup.sh" "$build" "${STARTUP_RUNS:-15}"
bench windows "$build/bench/bench_windows" "${WINDOW_REPS:-40}"
bench engine "$build/bench/bench_engine" "${ENGINE_REPS:-5000}" 9
bench copy "$build/bench/bench_copy" "${COPY_MIB:-200}" "${COPY_RUNS:-7}"

# --- summary ----------------------------------------------------------------
echo
echo "== load after: $(uptime | sed 's/.*load average/load average/')"
echo "== summary (medians; ratio = measured / baseline, same run)"
{
  printf '%-34s %14s %14s %7s %6s\n' "benchmark" "measured" "baseline" "ratio" "aim"
  awk '
    /^floor \(minimal/  { b = $5; bm = $(NF - 1) }
    /^tivadex/          { t = $5; tm = $(NF - 1) }
    /^floor \+ text box/ { xm = $(NF - 1) }
    END {
      printf "%-34s %11.1f ms %11.1f ms %7.2f %6s\n", "start-up to first painted frame", t, b, t / b, "1.15"
      printf "%-34s %10.1f MiB %10.1f MiB %7.2f %6s\n", "resident memory then (VmRSS)", tm, bm, tm / bm, "1.10"
      printf "%-34s %10.1f MiB %10.1f MiB %7.2f %6s\n", "  reference: floor with a text box", xm, bm, xm / bm, "-"
    }
  ' "$out/startup"
  awk '
    /^empty QDialog/ { base = $(NF - 1); next }
    /^T[A-Za-z]*Form / { printf "%-34s %11.2f ms %11.2f ms %7.2f %6s\n", "open+close " $1, $(NF - 1), base, $NF, "2" }
  ' "$out/windows"
  awk '
    /^baseline/ { b = $(NF - 3) }
    /^engine/   { e = $(NF - 3) }
    END { printf "%-34s %8.2f Mkey/s %8.2f Mkey/s %7.2f %6s\n", "engine keys (time per key)", e / 1e6, b / 1e6, b / e, "-" }
  ' "$out/engine"
  awk '
    /^cp /        { c = $(NF - 3) }
    /^installer/  { m = $(NF - 6) }
    END { printf "%-34s %11.1f ms %11.1f ms %7.2f %6s\n", "copy of the large file vs cp", m, c, m / c, "1.5" }
  ' "$out/copy"
}
