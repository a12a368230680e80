#!/usr/bin/env bash
# Builds Z.O.R. and runs its tests.
set -euo pipefail
cd "$(dirname "$0")"
tools/need-packages build test
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"
