#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang under ASan and UBSan into build-fuzz/ and runs
# each for FUZZ_SECONDS (default 600), all at once; then prints each target's executions and
# whether it found anything. Not part of test.sh. Corpora and crash inputs stay in build-fuzz/.
# usage: scripts/fuzz.sh [TARGET...]   (default: every target)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-600}
out=build-fuzz
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(purchase_record color_record json command_line)

scripts/install-deps.sh
fuzz_packages=(clang libclang-rt-dev)
missing=()
for p in "${fuzz_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]}; install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADVANE_FUZZ=ON \
  -DROADVANE_TESTS=OFF -DROADVANE_BENCH=OFF >/dev/null
make -C "$out" -j"${FUZZ_JOBS:-4}" "${targets[@]/#/fuzz_}"

# A few well-formed inputs to start from, written here so that no corpus lives in the repository.
seed() {  # seed TARGET NAME BYTES
  mkdir -p "$out/corpus/$1"
  printf '%b' "$3" >"$out/corpus/$1/$2"
}
seed_args() {  # seed_args TARGET NAME ARG...: the arguments as the command-line target splits them
  mkdir -p "$out/corpus/$1"
  local file="$out/corpus/$1/$2"
  shift 2
  printf '%s\0' "$@" >"$file"
}
seed purchase_record stock '\x03\x04{"kuplenoWheel":[1,0,1],"memIndexWheel":2,"kuplenoStage":[1,1,0,0],"MemIndexStage":1}'
seed color_record red '{"r":1,"g":0.1,"b":0,"a":1}'
seed json nested '{"a":[1,2.5,-3e38],"b":{"c":"\\u0416"},"d":null,"e":true}'
seed_args command_line run --headless --seconds 2.5 --scene summer2 --set kpp=1 --drive launch
seed_args command_line shot --screenshot a.png --after-frames=3 --frames 10 --seed 4294967295

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/crashes"
  # Each target keeps one core busy; -rss_limit_mb guards the shared machine.
  "$out/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$t-" "$out/corpus/$t" >"$out/fuzz_$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then verdict="no findings"; else verdict="FOUND: see $out/fuzz_$t.log and $out/crashes/"; status=1; fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/fuzz_$t.log" | grep -o '[0-9]*$' || echo "?")
  echo "$t: $runs executions in ${seconds} s, $verdict"
done
exit $status
