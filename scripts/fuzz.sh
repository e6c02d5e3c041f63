#!/usr/bin/env bash
# Builds every fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer in
# build-fuzz/ and runs each for a bounded time: scripts/fuzz.sh [seconds per target, default 60].
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="$root/build-fuzz"

# Seed folders of each target (space-separated); targets not listed start from an empty corpus.
declare -A seeds=(
  [drawing_reader_fuzz]="$root/fuzz/corpus/drawing $root/tests/file/data"
  [profile_reader_fuzz]="$root/fuzz/corpus/profile"
  [dxf_import_fuzz]="$root/fuzz/corpus/dxf"
  [clipboard_reader_fuzz]="$root/fuzz/corpus/clipboard"
)
jobs="$(nproc)"
if (( jobs > 6 )); then jobs=6; fi   # the machine is shared

# Warnings stay warnings here: the warning set is tuned for g++, and clang warns of other things.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DQMAP_FUZZ=ON -DQMAP_SANITIZE=ON \
  -DQMAP_BENCH=OFF -DQMAP_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for source in "$root"/fuzz/*_fuzz.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  read -r -a seed_folders <<<"${seeds[$target]:-}"
  echo "== $target for ${seconds}s"
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="$build/" "$corpus" "${seed_folders[@]}" 2>"$build/$target.log" || {
    tail -n 60 "$build/$target.log" >&2
    echo "$target failed; its log is $build/$target.log, the input that failed is in $build/" >&2
    exit 1
  }
  tail -n 2 "$build/$target.log"
done
