#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test; then builds the tests
# again with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs them there.
# The window tests start their own Xvfb display, so this works with or without a display of its own.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs=$(nproc)
jobs=$((jobs < 8 ? jobs : 8))
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
make -C build -j"$jobs"
# The window tests start their own Xvfb, each on a display number the server picks itself, so
# tests run side by side.
ctest --test-dir build --output-on-failure -j"$jobs"

# Benchmarks measure nothing under the sanitizers, so that build leaves them out.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Sanitize -DROADVANE_BENCH=OFF
make -C build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
