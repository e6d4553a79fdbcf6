#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number
# of seconds (default 60). Fails on the first finding; a crashing input is
# left in build-fuzz/findings/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
# ccache (where installed) shares objects across clones and build folders.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$here}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
secs=${1:-60}
build=$here/build-fuzz
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTIVADEX_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzzers -j"$(nproc)"
mkdir -p "$build/findings"
status=0
for f in "$build"/fuzz/*_fuzz; do
  name=$(basename "$f" _fuzz)
  corpus=$build/corpus/$name
  mkdir -p "$corpus"
  [ -d "$here/fuzz/corpus/$name" ] && cp -rn "$here/fuzz/corpus/$name/." "$corpus/" 2>/dev/null || true
  echo "fuzzing $name for ${secs}s"
  if ! "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$build/findings/$name-" "$corpus" >"$build/$name.log" 2>&1; then
    echo "FINDING in $name: see $build/$name.log and $build/findings/"
    tail -30 "$build/$name.log"
    status=1
  else
    grep -E '^Done|#[0-9]+.*DONE' "$build/$name.log" | tail -1 || true
  fi
done
exit $status
