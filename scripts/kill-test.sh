#!/usr/bin/env bash
# Kills the garage tour, the tuning tour and the journey at every write of the store in turn, and
# checks after each kill that the store the game left keeps the economy whole:
#   money = start + the earnings of the run saves credited - the prices of what the records own,
#   XP and mileage are credited exactly when the money of their run is, and
#   each car's paint has both colours old or both new.
# The uncut drive says what the check needs beyond the prices below: the earnings, XP and mileage
# of each run save (from the legs of its report) and each car's paint before and after.
# A write is a pwrite64 or an fdatasync; strace sends SIGKILL at the Nth one, for every N that the
# uncut drive makes. Prints one line per inconsistent store and a summary; exits 1 when any store is
# inconsistent or a kill missed its write, 2 when it cannot run here.
#
# usage: scripts/kill-test.sh [BINARY]     (default build/roadvane; builds nothing)
#   KILL_TEST_JOBS=N   kills run N at a time (default 4)
set -euo pipefail
cd "$(dirname "$0")/.."

bin=$(realpath -m "${1:-build/roadvane}")
jobs=${KILL_TEST_JOBS:-4}
readonly kRunTimeout=300  # s; the longest drive takes a few seconds uncut

for tool in strace sqlite3 jq timeout; do
  if ! command -v "$tool" >/dev/null; then
    echo "kill-test: $tool is not installed; it is needed to run the kill test" >&2
    exit 2
  fi
done
if [[ ! -x $bin ]]; then
  echo "kill-test: $bin is not an executable (build it first)" >&2
  exit 2
fi
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "kill-test: KILL_TEST_JOBS must be a whole number of at least 1, not \"$jobs\"" >&2
  exit 2
fi

readonly kStartMoney=100000
# name|arguments; each starts from kStartMoney in a fresh data folder.
readonly drives=(
  "garage-tour|--drive garage-tour --scene garage"
  "tuning-tour|--drive tuning-tour --scene garage --set Xp=1000"
  "journey|--drive journey --seed 2"
)

# What each thing costs: the catalogue's car prices, each car's stage and wheel set prices by index
# (entry 0 is stock), and the paint. The uncut drives must come out consistent with them, so a price
# changed in the game without here stops the test instead of passing it.
readonly prices='{
  "cars": {"Kroha": 0, "Sedan": 2500, "Vnedorozhnik": 6000, "Kupe": 15000, "Strela": 40000},
  "records": {
    "KrohaTuning":        {"stages": [0, 1200, 3000],   "wheels": [0, 600, 1500]},
    "SaloonTuning":       {"stages": [0, 3000, 8000],   "wheels": [0, 1500, 4000]},
    "VnedorozhnikTuning": {"stages": [0, 5000, 12000],  "wheels": [0, 2500, 6000]},
    "KupeTuning":         {"stages": [0, 12000, 25000], "wheels": [0, 6000, 15000]},
    "StrelaTuning":       {"stages": [0, 30000, 60000], "wheels": [0, 15000, 40000]}
  },
  "paint": 25
}'

work=$(mktemp -d /tmp/kill-test.XXXXXX)
export bin work kRunTimeout

# Runs the game headless in the fresh folder $1 with the arguments after it; stdout is its report.
play() {
  local dir=$1
  shift
  mkdir -p "$dir"
  ALSOFT_DRIVERS=null timeout "$kRunTimeout" "$@" --headless --data-dir "$dir" 2>"$dir.err"
}
export -f play

# The store in folder $1 as one JSON object of key: value; {} when there is none yet (no file, or
# killed before the table was made).
store_json() {
  local file=$1/store.sqlite3
  if [[ ! -e $file || $(sqlite3 -readonly "$file" "SELECT count(*) FROM sqlite_schema WHERE name = 'kv'") == 0 ]]; then
    echo '{}'
    return
  fi
  sqlite3 -readonly -json "$file" "SELECT key, value FROM kv" | jq -sc 'add // [] | from_entries'
}
export -f store_json

# One kill: drive name, syscall, N, then the drive's arguments. Prints "name syscall N verdict".
kill_one() {
  local name=$1 call=$2 n=$3
  shift 3
  local dir=$work/$name/$call-$n rc=0
  # In a subshell of its own, so the shell's word on the killed game goes nowhere.
  (play "$dir" strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$n" \
    "$bin" "$@" >/dev/null) 2>/dev/null || rc=$?
  if ((rc != 137)); then
    echo "$name $call $n missed (exit $rc, no kill at that write)"
    return
  fi
  local file=$dir/store.sqlite3 check
  if [[ -e $file ]]; then
    check=$(sqlite3 "$file" "PRAGMA integrity_check" 2>&1 || true)
    if [[ $check != ok ]]; then
      echo "$name $call $n damaged ($check)"
      return
    fi
  fi
  echo "$name $call $n $(store_json "$dir" | jq -r --slurpfile ref "$work/$name/expect.json" -f "$work/check.jq")"
}
export -f kill_one

# The invariant, given the store after a kill as input and the uncut drive's facts as $ref[0]:
# start, prices, credits (after 0, 1, ... run saves: XP gained, money earned, mileage per key) and
# paints (per car key: the colours before the drive bought any and after it).
cat >"$work/check.jq" <<'EOF'
. as $s | $ref[0] as $r
| def num(k; d): ($s[k] // d);
  def pair(k): [$s[k + "ColorBase"], $s[k + "ColorSpec"]];
  def near(a; b): ((a - b) | fabs) < 1e-3;
  ([$r.prices.cars | to_entries[] | select($s[.key] == 1) | .value] | add // 0) as $cars
| ([$r.prices.records | to_entries[] | .key as $k | .value as $p
    | ($s[$k] // "{}" | fromjson) as $rec
    | ($rec.kuplenoStage // [] | to_entries[] | select(.value == 1) | $p.stages[.key] // 0),
      ($rec.kuplenoWheel // [] | to_entries[] | select(.value == 1) | $p.wheels[.key] // 0)]
   | add // 0) as $records
| ($r.paints | to_entries | map(.key as $k | .value as $p | {key: $k, now: pair($k), old: $p.old, new: $p.new})) as $paints
| ([$paints[] | select(.now == .new and .new != .old)] | length * $r.prices.paint) as $painted
| ($cars + $records + $painted) as $owned
| num("money"; $r.start.money) as $money | num("Xp"; $r.start.Xp) as $xp
| [$r.credits[] | select(.xp + $r.start.Xp == $xp
                          and all(.mileage | to_entries[]; near(num(.key; 0); .value)))] as $runs
| [$paints[] | select(.now != [null, null] and .now != .old and .now != .new) | .key] as $torn
| if ($torn | length) > 0 then "inconsistent: the paint of \($torn | join(", ")) is half old, half new: \($torn | map(pair(.)) | tostring)"
  elif ($runs | length) == 0 then "inconsistent: XP \($xp) and the mileage \($s | with_entries(select(.key | endswith("Probeg"))) | tostring) are not those of one set of run saves"
  elif any($runs[]; $money == $r.start.money + .money - $owned) then "ok"
  else "inconsistent: money \($money), but start \($r.start.money) + earnings \($runs[0].money) - owned \($owned) is \($r.start.money + $runs[0].money - $owned)"
  end
EOF

started=$(date +%s)
kills_list=$work/kills.txt
: >"$kills_list"
for drive in "${drives[@]}"; do
  name=${drive%%|*}
  read -ra args <<<"${drive#*|} --set money=$kStartMoney"
  mkdir -p "$work/$name"
  # The uncut drive: how many writes it makes, where it ends, and the paint before it bought any
  # (the garage, just opened, writes the car's own paint as its saved one).
  report=$(play "$work/$name/uncut" strace -f -qq -o "$work/$name/trace" -e trace=pwrite64,fdatasync \
    "$bin" "${args[@]}" | tail -1)
  if ! jq -e '.tour_done // .journey_done' <<<"$report" >/dev/null; then
    echo "kill-test: the uncut $name does not reach its end: $report" >&2
    exit 2
  fi
  sets=()
  start_xp=0
  for ((i = 0; i + 1 < ${#args[@]}; ++i)); do
    [[ ${args[i]} == --set ]] || continue
    sets+=(--set "${args[i + 1]}")
    [[ ${args[i + 1]} =~ ^Xp=([0-9]+)$ ]] && start_xp=${BASH_REMATCH[1]}
  done
  play "$work/$name/opened" "$bin" "${sets[@]}" --scene garage --frames 2 >/dev/null
  uncut=$(store_json "$work/$name/uncut")
  opened=$(store_json "$work/$name/opened")
  # A leg that changes XP holds a run save: what it earned, and the mileage it left.
  jq -n --argjson report "$report" --argjson uncut "$uncut" --argjson opened "$opened" \
    --argjson prices "$prices" --argjson money "$kStartMoney" --argjson xp "$start_xp" '
    (reduce ($report.legs // [])[] as $leg ({money: $money, xp: $xp, saves: []};
        if $leg.changed.Xp != null then
          .saves += [{money: (($leg.changed.money // .money) - .money), xp: ($leg.changed.Xp - .xp),
                      mileage: ($leg.changed | with_entries(select(.key | endswith("Probeg"))))}]
        else . end
        | .money = ($leg.changed.money // .money) | .xp = ($leg.changed.Xp // .xp)) | .saves)
    as $saves
    | ([$saves[].mileage | keys[]] | unique | map({key: ., value: 0}) | from_entries) as $none
    | {start: {money: $money, Xp: $xp}, prices: $prices,
       credits: [range(0; ($saves | length) + 1) as $k
                 | {money: ([$saves[:$k][].money] | add // 0), xp: ([$saves[:$k][].xp] | add // 0),
                    mileage: ([$none] + [$saves[:$k][].mileage] | add)}],
       paints: ($uncut | keys | map(select(endswith("ColorBase")) | rtrimstr("ColorBase"))
                | map({key: ., value: {new: [$uncut[. + "ColorBase"], $uncut[. + "ColorSpec"]],
                                       old: (if $opened[. + "ColorBase"] then [$opened[. + "ColorBase"], $opened[. + "ColorSpec"]]
                                             else [$uncut[. + "ColorBase"], $uncut[. + "ColorSpec"]] end)}})
                | from_entries)}' >"$work/$name/expect.json"
  verdict=$(jq -r --slurpfile ref "$work/$name/expect.json" -f "$work/check.jq" <<<"$uncut")
  if [[ $verdict != ok ]]; then
    echo "kill-test: the uncut $name is itself $verdict; are the prices above still the game's?" >&2
    exit 2
  fi
  for call in pwrite64 fdatasync; do
    count=$(grep -c "^[0-9]* *$call(" "$work/$name/trace" || true)
    echo "kill-test: $name makes $count ${call} calls" >&2
    for ((n = 1; n <= count; ++n)); do echo "$name $call $n ${args[*]}" >>"$kills_list"; done
  done
done

results=$work/results.txt
xargs -P "$jobs" -L 1 bash -c 'kill_one "$@"' _ <"$kills_list" >"$results"
kills=$(grep -vc ' missed ' "$results" || true)
missed=$(grep -c ' missed ' "$results" || true)
bad=$(grep -v ' missed ' "$results" | grep -vc ' ok$' || true)
grep -v ' ok$' "$results" | sort -k1,1 -k2,2 -k3,3n || true
echo "kill-test: $kills kills, $bad inconsistent, $missed missed, $(($(date +%s) - started)) s"
if ((bad + missed > 0)); then
  echo "kill-test: the stores are kept in $work" >&2
  exit 1
fi
rm -rf "$work"
