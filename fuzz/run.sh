#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly (CI).
#   fuzz/run.sh [SECONDS_PER_TARGET]   (default 30)
# Inputs that crash are left in build/fuzz/artifacts/ and the script fails.
set -euo pipefail

seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/fuzz"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTOMOKAZE_FUZZ=ON -DTOMOKAZE_BENCH=OFF > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
ninja -C "$build" -j"${FUZZ_JOBS:-4}" fuzz_SaveLoaderFuzz fuzz_MasterDataFuzz fuzz_RankingAnswerFuzz

mkdir -p "$build/artifacts"
run() {
  local target="$1" seeds="$2"
  local work="$build/corpus/$target"
  mkdir -p "$work"
  cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  # The shipped resources are good encrypted seeds for the master-data decoder.
  if [ "$target" = MasterDataFuzz ] && [ -d "$root/assets/Jsons" ]; then cp -n "$root"/assets/Jsons/* "$work"/ || true; fi
  echo "== $target: $seconds s"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$work"
}
run SaveLoaderFuzz "$root/fuzz/corpus/save"
run MasterDataFuzz "$root/fuzz/corpus/master"
run RankingAnswerFuzz "$root/fuzz/corpus/ranking"
echo "fuzzing found nothing"
