#!/usr/bin/env bash
# Runs every libFuzzer target of a build made with -DZOR_FUZZ=ON, each from
# its seeds in a scratch corpus of its own, with the libFuzzer options given:
#   tests/fuzz/run.sh build-fuzz -max_total_time=5
#   tests/fuzz/run.sh build-fuzz -runs=1000000
# An input that breaks a target is kept in BUILD_DIR/fuzz-artifacts, and the
# run stops with the target's status.
set -euo pipefail
build=${1:?usage: run.sh BUILD_DIR [libFuzzer options]}
shift
dir="$build/tests/fuzz"
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
found=0
for target in "$dir"/zor_fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name=${target##*/}
  found=1
  mkdir -p "$scratch/$name" "$scratch/tmp"
  echo "== $name $*"
  status=0
  TMPDIR="$scratch/tmp" "$target" -seed_inputs=@"$target.seeds" -artifact_prefix="$artifacts/$name-" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$@" "$scratch/$name" >"$scratch/$name.log" 2>&1 ||
    status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch/$name.log" >&2
    echo "$name failed (status $status); the input is in $artifacts" >&2
    exit "$status"
  fi
  grep -E '^(Done |stat::number_of_executed_units)' "$scratch/$name.log" || true
done
if [ "$found" -eq 0 ]; then
  echo "no fuzz targets in $dir (configure with -DCMAKE_CXX_COMPILER=clang++ -DZOR_FUZZ=ON)" >&2
  exit 1
fi
