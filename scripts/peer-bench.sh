#!/usr/bin/env bash
# Measures the game side by side with TORCS on this machine: frame rates in a window (Mesa's
# llvmpipe under Xvfb) at two sizes, and how much faster than real time each runs without one.
# Both games are counted by the same swap-logging shim (scripts/swap-log.c), pinned to the same
# cores, in interleaved rounds, and the medians are printed with the targets beside them. It
# measures and does not judge: it exits 0 whether a target is met or not.
#
# Usage: scripts/peer-bench.sh [--quick] [--install] [ROADVANE]
#   ROADVANE   the game's binary (default build/roadvane)
#   --quick    one round over a shorter span, to try the script
#   --install  first install, as root, the Debian packages it needs; without it a missing one is
#              named and the script refuses with exit 2
# Variables: PEER_CORES, the cores every run is pinned to (2-7); llvmpipe gets as many threads.
# Output: the table on stdout; swap logs, reports and TORCS's screenshots in build/peer-bench/.
# Exit: 0 measured, 1 a run failed (named), 2 it cannot run here.
# See docs/peer-bench.md for what it measures and its caveats.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/peer-bench
cores=${PEER_CORES:-2-7}

rounds=3
span=30   # s of each windowed run that are counted
warmup=8  # s skipped first: loading, TORCS's start lights
torcs_laps=10
quick=false
install=false
game=$root/build/roadvane

sizes=(1280x720 1920x1080)
qualities=(2 4)
driver_view=1  # the stored camera views: 1 the driver's seat with its mirror, 2 fixed behind
behind_view=2
view_names=([driver_view]=driver [behind_view]=behind)
view_labels=([driver_view]="driver's view" [behind_view]="view from behind")
level=summer2  # the six-lane level
headless_seconds=300
race_name=headless-race
menu_presses=6        # Return presses TORCS's menus may take before its race draws
menu_press_pause=3    # s after each press, for the next menu or the race to come up
racing_frames=10      # swaps within a second that tell a race from a menu, which draws on events
many_frames=100000000 # --bench-frames only lifts the frame cap; --seconds ends the run

torcs=/usr/games/torcs
torcs_data=/usr/share/games/torcs
torcs_setup=/usr/lib/x86_64-linux-gnu/torcs/setup_linux.sh
# Command and Debian package, for what this script alone needs.
needs=(xvfb-run:xvfb xauth:xauth xdotool:xdotool xwd:x11-apps xwdtopnm:netpbm pnmtopng:netpbm
  taskset:util-linux cc:gcc "$torcs:torcs")

fail() {
  echo "peer-bench: $*" >&2
  exit 1
}
refuse() {
  echo "peer-bench: $*" >&2
  exit 2
}

for arg in "$@"; do
  case "$arg" in
    --quick) quick=true ;;
    --install) install=true ;;
    -*) refuse "unknown option $arg (usage: $0 [--quick] [--install] [ROADVANE])" ;;
    *) game=$arg ;;
  esac
done
if $quick; then
  rounds=1
  span=10
  warmup=6
  torcs_laps=3
fi

install_missing() {
  local missing=() pair
  for pair in "${needs[@]}"; do
    command -v "${pair%%:*}" >/dev/null || missing+=("${pair##*:}")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! $install; then
    refuse "missing packages: ${missing[*]} (run it with --install as root to add them)"
  fi
  [ "$(id -u)" -eq 0 ] || refuse "--install needs root"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
install_missing
[ -x "$game" ] || refuse "no game binary at $game (build it, or name it as the argument)"
[[ "$cores" =~ ^[0-9]+(-[0-9]+)?(,[0-9]+(-[0-9]+)?)*$ ]] || refuse "PEER_CORES=$cores is not a core list like 2-7"
taskset -c "$cores" true 2>/dev/null || refuse "PEER_CORES=$cores names cores this machine does not have"

# The number of cores in a list like 2-7 or 0,2,4-5.
count_cores() {
  local n=0 part
  IFS=, read -ra parts <<<"$1"
  for part in "${parts[@]}"; do
    if [[ "$part" == *-* ]]; then n=$((n + ${part#*-} - ${part%-*} + 1)); else n=$((n + 1)); fi
  done
  echo "$n"
}
threads=$(count_cores "$cores")

rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shim=$out/swap-log.so
cc -O2 -Wall -shared -fPIC -o "$shim" "$root/scripts/swap-log.c" -ldl

now() { date +%s.%N; }

# FPS and frame times (ms) of the swaps in LOG between FROM and FROM + span, as
# "fps p50 p99 max"; fails when the log does not cover the span or it has a hole of a loading.
summarise() {
  local window=$work/window fps
  awk -v from="$2" -v span="$span" '$1 >= from && $1 <= from + span' "$1" >"$window"
  fps=$(awk -v from="$2" -v span="$span" 'NR == 1 { first = $1 } { last = $1 }
    END { if (NR < 2 || first > from + 1 || last < from + span - 1) exit 1; print (NR - 1) / (last - first) }' "$window") ||
    return 1
  awk 'NR > 1 { print ($1 - previous) * 1000 } { previous = $1 }' "$window" | sort -g |
    awk -v fps="$fps" '{ d[NR] = $1 }
      END { if (d[NR] > 1000) exit 1; printf "%.1f %.2f %.2f %.2f\n", fps, d[int(NR * 0.5) + 1], d[int(NR * 0.99) + 1], d[NR] }'
}

pinned() { taskset -c "$cores" env LP_NUM_THREADS="$threads" "$@"; }
# The command after SIZE, pinned, on a screen of its own of SIZE.
pinned_on_screen() { pinned xvfb-run -a -s "-screen 0 ${1}x24" "${@:2}"; }
plus() { awk -v t="$1" -v s="$2" 'BEGIN { printf "%.6f\n", t + s }'; }

# TORCS's private home for SIZE: its own defaults, then the window, no sound (the game has
# none under Xvfb either) and the quick race of four robots with no human.
make_torcs_home() {
  local home=$work/torcs-$1 config
  config=$home/.torcs/config
  mkdir -p "$home/.torcs"
  (cd "$torcs_data" && bash "$torcs_setup" "$home/.torcs" >/dev/null)
  sed -i -e "s/name=\"x\" val=\"[0-9]*\"/name=\"x\" val=\"${1%x*}\"/" \
    -e "s/name=\"y\" val=\"[0-9]*\"/name=\"y\" val=\"${1#*x}\"/" \
    -e 's/name="fullscreen" in="yes,no" val="yes"/name="fullscreen" in="yes,no" val="no"/' "$config/screen.xml"
  grep -q "name=\"x\" val=\"${1%x*}\"" "$config/screen.xml" || fail "could not set TORCS's window size"
  sed -i -e 's/name="state" val="[a-z]*"/name="state" val="disabled"/' \
    -e 's/name="enable" val="enabled"/name="enable" val="disabled"/' "$config/sound.xml"
  quick_race normal 3 >"$config/raceman/quickrace.xml"
}

# A quick race on forza of four robots, shown in MODE ("normal" or "results only"), LAPS long.
quick_race() {
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE params SYSTEM "../params.dtd">
<params name="Quick Race" type="param" mode="mw">
  <section name="Header">
    <attstr name="name" val="Quick Race"/>
    <attnum name="priority" val="10"/>
  </section>
  <section name="Tracks">
    <attnum name="maximum number" val="1"/>
    <section name="1"><attstr name="name" val="forza"/><attstr name="category" val="road"/></section>
  </section>
  <section name="Races"><section name="1"><attstr name="name" val="Quick Race"/></section></section>
  <section name="Quick Race">
    <attnum name="distance" val="0"/>
    <attstr name="type" val="race"/>
    <attstr name="starting order" val="drivers list"/>
    <attstr name="restart" val="yes"/>
    <attstr name="display mode" val="$1"/>
    <attnum name="laps" val="$2"/>
  </section>
  <section name="Drivers">
    <attnum name="maximum number" val="40"/>
    <attstr name="focused module" val="berniw"/>
    <attnum name="focused idx" val="4"/>
    <section name="1"><attnum name="idx" val="4"/><attstr name="module" val="berniw"/></section>
    <section name="2"><attnum name="idx" val="5"/><attstr name="module" val="olethros"/></section>
    <section name="3"><attnum name="idx" val="6"/><attstr name="module" val="lliaw"/></section>
    <section name="4"><attnum name="idx" val="7"/><attstr name="module" val="tita"/></section>
  </section>
</params>
EOF
}

# Inside Xvfb: starts TORCS, presses Return through its menus (Race, Quick Race, New Race) until
# the race draws, writes the moment it did to START, lets it run past the counted span and takes
# two screenshots a second apart, which must differ: a menu stands still, a race does not.
drive_torcs() {
  local home=$1 log=$2 start=$3 shot=$4 pid presses=0
  setsid env HOME="$home" SWAP_LOG="$log" LD_PRELOAD="$shim" "$torcs" >"$shot.out" 2>&1 &
  pid=$!
  sleep "$menu_press_pause"
  xdotool mousemove 1 1  # the keys go to the window under the pointer, and no button is under it
  until racing "$log"; do
    if [ $presses -ge "$menu_presses" ]; then
      screenshot "$shot.png"
      kill -TERM -- -"$pid"
      echo "TORCS's race did not start after $presses presses of Return (see $shot.png)" >&2
      return 1
    fi
    xdotool key Return
    presses=$((presses + 1))
    sleep "$menu_press_pause"
  done
  now >"$start"
  sleep $((warmup + span + 1))
  xwd -root -silent | xwdtopnm 2>/dev/null >"$work/first.pnm"
  sleep 1
  xwd -root -silent | xwdtopnm 2>/dev/null >"$work/second.pnm"
  kill -TERM -- -"$pid"
  pnmtopng <"$work/first.pnm" >"$shot.png"
  if cmp -s "$work/first.pnm" "$work/second.pnm"; then
    echo "TORCS's screen stood still: no race on it (see $shot.png)" >&2
    return 1
  fi
}
screenshot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$1"; }
racing() {
  [ -s "$1" ] && awk -v since="$(now)" -v least="$racing_frames" \
    '$1 > since - 1 { n++ } END { exit !(n >= least) }' "$1"
}
# xvfb-run's sh drops exported functions, so the shell inside gets them as its script.
inside_xvfb="$(declare -f drive_torcs screenshot racing now); drive_torcs \"\$@\""
export shim torcs work warmup span menu_presses menu_press_pause racing_frames

# One windowed TORCS race at SIZE in round R: "fps p50 p99 max".
torcs_window() {
  local name=torcs-$1-r$2 figures
  pinned_on_screen "$1" bash -c "$inside_xvfb" _ "$work/torcs-$1" "$out/$name.swaps" \
    "$work/start" "$out/$name" || fail "$name failed"
  figures=$(summarise "$out/$name.swaps" "$(plus "$(cat "$work/start")" "$warmup")") ||
    fail "$name: its swaps do not cover the span, or it stalled in it ($out/$name.swaps)"
  echo "$figures"
}

# One windowed Roadvane drive at SIZE, QUALITY and VIEW in round R: "fps p50 p99 max own-fps".
roadvane_window() {
  local name=roadvane-$1-q$2-${view_names[$3]}-r$4 figures own
  rm -rf "$work/data"
  pinned_on_screen "$1" env SWAP_LOG="$out/$name.swaps" LD_PRELOAD="$shim" "$game" \
    --data-dir "$work/data" --window "$1" --set USERAGREEMENT=1 --scene "$level" --set traff=3 \
    --set shadow=1 --set graphic="$2" --set camera="$3" --drive autopilot \
    --bench-frames "$many_frames" --seconds $((warmup + span + 2)) >"$out/$name.json" 2>"$out/$name.err" ||
    fail "$name failed: $(tail -n 1 "$out/$name.err") ($out/$name.json)"
  figures=$(summarise "$out/$name.swaps" "$(plus "$(head -n 1 "$out/$name.swaps")" "$warmup")") ||
    fail "$name: its swaps do not cover the span, or it stalled in it ($out/$name.swaps)"
  own=$(grep -o '"fps_median":[0-9.]*' "$out/$name.json" | cut -d: -f2)
  printf '%s %.1f\n' "$figures" "$own"
}

# Times of real time of a headless Roadvane drive of 300 s: "x-real-time own-x-real-time".
roadvane_headless() {
  local report=$out/roadvane-headless-r$1.json began ended
  rm -rf "$work/data"
  began=$(now)
  pinned "$game" --headless --data-dir "$work/data" --scene "$level" --set traff=3 --set shadow=1 \
    --set graphic=2 --seconds "$headless_seconds" --drive autopilot >"$report" 2>"$report.err" ||
    fail "headless Roadvane failed: $(tail -n 1 "$report.err")"
  ended=$(now)
  awk -v s="$headless_seconds" -v a="$began" -v b="$ended" -v own="$(grep -o '"wall_seconds":[0-9.]*' "$report" | cut -d: -f2)" \
    'BEGIN { printf "%.1f %.1f\n", s / (b - a), s / own }'
}

# Times of real time of TORCS's results-only race: the simulated seconds are the last finisher's
# race time in its results file, since the race runs until every car has done its laps.
torcs_headless() {
  local home=$work/torcs-${sizes[0]} race=$work/$race_name.xml began ended results simulated
  quick_race "results only" "$torcs_laps" >"$race"
  rm -rf "$home/.torcs/results"
  began=$(now)
  (cd "$work" && pinned env HOME="$home" "$torcs" -r "$race" >"$out/torcs-headless-r$1.out" 2>&1) ||
    fail "TORCS's results-only race failed ($out/torcs-headless-r$1.out)"
  ended=$(now)
  results=$(find "$home/.torcs/results/$race_name" -name 'results-*.xml' | head -n 1)
  [ -n "$results" ] || fail "TORCS's results-only race left no results file"
  cp "$results" "$out/torcs-headless-r$1.xml"
  simulated=$(grep -o 'name="time" val="[0-9.]*"' "$results" | grep -o '[0-9.]*"$' | tr -d '"' | sort -g | tail -n 1)
  [ -n "$simulated" ] || fail "TORCS's results file names no race time ($results)"
  awk -v s="$simulated" -v a="$began" -v b="$ended" 'BEGIN { printf "%.1f %.1f\n", s / (b - a), s }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Each run's figures go to one line of $work/runs: "key field1 field2 ...".
record() { echo "$*" >>"$work/runs"; }
# The median over the rounds of field N of KEY.
med() { awk -v k="$1" -v f="$2" '$1 == k { print $(f + 1) }' "$work/runs" | median; }

for size in "${sizes[@]}"; do make_torcs_home "$size"; done
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "peer-bench: $(nproc) cores ($(lscpu | sed -n 's/^Model name: *//p')), load $(load)"
echo "peer-bench: $rounds round(s), cores $cores ($threads llvmpipe threads), ${span} s counted after ${warmup} s"
for round in $(seq "$rounds"); do
  for size in "${sizes[@]}"; do
    figures=$(torcs_window "$size" "$round")
    record "torcs-$size" "$figures"
    echo "round $round TORCS $size: $figures (FPS, p50 p99 max ms)"
    for quality in "${qualities[@]}"; do
      for view in "$driver_view" "$behind_view"; do
        figures=$(roadvane_window "$size" "$quality" "$view" "$round")
        record "roadvane-$size-q$quality-${view_names[$view]}" "$figures"
        echo "round $round Roadvane $size q$quality ${view_names[$view]}: $figures (FPS, p50 p99 max ms, own FPS)"
      done
    done
  done
  figures=$(roadvane_headless "$round")
  record roadvane-headless "$figures"
  echo "round $round Roadvane headless: $figures (x real time by the clock, by its own wall_seconds)"
  figures=$(torcs_headless "$round")
  record torcs-headless "$figures"
  echo "round $round TORCS headless: $figures (x real time, simulated s)"
done

row() { printf '%-44s %12s %10s %8s %8s\n' "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
target_for() {
  case "$1" in
    1280x720-q2-driver) echo ">= 1.2x" ;;
    1280x720-q4-driver | 1920x1080-q2-driver) echo ">= 1.0x" ;;
  esac
}

echo
echo "Medians of $rounds round(s); FPS counted by the swap shim over ${span} s"
row figure Roadvane TORCS ratio target
for size in "${sizes[@]}"; do
  peer=$(med "torcs-$size" 1)
  for quality in "${qualities[@]}"; do
    for view in "$driver_view" "$behind_view"; do
      fps=$(med "roadvane-$size-q$quality-${view_names[$view]}" 1)
      row "$size q$quality ${view_labels[$view]}, FPS" "$fps" "$peer" "$(ratio "$fps" "$peer")x" \
        "$(target_for "$size-q$quality-${view_names[$view]}")"
    done
  done
done
ours=$(med roadvane-headless 1)
peer=$(med torcs-headless 1)
row "headless, x real time" "$ours" "$peer" "$(ratio "$ours" "$peer")x" ">= 0.6x"
for size in "${sizes[@]}"; do
  for quality in "${qualities[@]}"; do
    driver=$(med "roadvane-$size-q$quality-driver" 1)
    behind=$(med "roadvane-$size-q$quality-behind" 1)
    row "$size q$quality driver's view / from behind" "$driver/$behind" - "$(ratio "$driver" "$behind")" ">= 0.92"
  done
  q2=$(med "roadvane-$size-q2-driver" 1)
  q4=$(med "roadvane-$size-q4-driver" 1)
  row "$size driver's view q4 / q2" "$q4/$q2" - "$(ratio "$q4" "$q2")" ">= 0.88"
done

echo
echo "Frame times (ms, medians) and the game's own fps_median as a cross-check"
printf '%-34s %8s %8s %8s %10s\n' run p50 p99 max own-FPS
awk '$1 !~ /headless/ { print $1 }' "$work/runs" | sort -u | while read -r key; do
  printf '%-34s %8s %8s %8s %10s\n' "$key" "$(med "$key" 2)" "$(med "$key" 3)" "$(med "$key" 4)" \
    "$( [[ "$key" == roadvane-* ]] && med "$key" 5 || echo -)"
done
echo "headless Roadvane by its own wall_seconds: $(med roadvane-headless 2)x; TORCS's race: $(med torcs-headless 2) simulated s"
echo "load at the end: $(load)"
