#!/usr/bin/env bash
# Installs what is missing, builds the release game into build-release/ and starts it. Every
# argument goes to the game (./run.sh --help lists them). Build output goes to stderr, so stdout
# carries only what the game prints.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh
jobs=$(nproc)
jobs=$((jobs < 8 ? jobs : 8))
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >&2
make -C build-release -j"$jobs" roadvane >&2
exec build-release/roadvane "$@"
