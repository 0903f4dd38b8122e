#!/usr/bin/env bash
# Builds the headless game for 64-bit ARM with Debian's cross compiler and the arm64 libraries
# (multiarch), runs one seeded drive on it under qemu-user and on this machine's own build, and
# compares the two reports, less what measures the machine (wall time, memory).
#
# Usage: scripts/arm64-check.sh [--install]
#   --install  first add the arm64 architecture and the packages below (as root); without it a
#              missing package or architecture is named and the script refuses with exit 2.
# Folders: build-arm64/ (the cross build, with bullet/ inside it) and build/ (this machine's build,
# configured if it is not there). ROADVANE_JOBS sets the build jobs (2).
# Exit: 0 the reports match, 1 they differ or a step failed, 2 something it needs is missing.
#
# Bullet is built for arm64 from Debian's source package of the installed version, with
# -ffp-contract=off as the game is: Debian's arm64 library fuses multiplies and adds, its x86-64 one
# does not, and that alone moves the cars apart within a second.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
native=$root/build
cross=$root/build-arm64
jobs=${ROADVANE_JOBS:-2}
drive=(--headless --scene summer2 --seconds 120 --drive autopilot --set traff=3 --seed 11)

host_packages=(crossbuild-essential-arm64 qemu-user dpkg-dev)
# The libraries the game links, for arm64; the header-only ones (json, glm) serve every architecture.
arm64_packages=(libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev libopenal-dev libsqlite3-dev zlib1g-dev)

install=false
case "${1:-}" in
  "") ;;
  --install) install=true ;;
  *) echo "usage: $0 [--install]" >&2; exit 2 ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
has_arm64() { dpkg --print-foreign-architectures | grep -qx arm64; }
has_sources() { apt-cache showsrc bullet 2>/dev/null | grep -q '^Package:'; }

missing=()
for p in "${host_packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${arm64_packages[@]}"; do installed "$p:arm64" || missing+=("$p:arm64"); done

if ! $install; then
  need=()
  has_arm64 || need+=("the arm64 architecture (dpkg --add-architecture arm64)")
  [ ${#missing[@]} -eq 0 ] || need+=("packages: ${missing[*]}")
  has_sources || need+=("deb-src entries for Debian's archive (to fetch bullet's source)")
  if [ ${#need[@]} -gt 0 ]; then
    printf 'arm64-check: missing %s\n' "${need[@]}" >&2
    echo "arm64-check: run it with --install (as root) to add them" >&2
    exit 2
  fi
else
  [ "$(id -u)" -eq 0 ] || { echo "arm64-check: --install needs root" >&2; exit 2; }
  export DEBIAN_FRONTEND=noninteractive
  "$root/scripts/install-deps.sh"
  has_arm64 || dpkg --add-architecture arm64
  if ! has_sources; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
        >/etc/apt/sources.list.d/debian-src.sources
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >/etc/apt/sources.list.d/debian-src.list
    fi
  fi
  apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    # An arm64 package that would push out an amd64 one would break the ordinary build: refuse.
    if apt-get -s install --no-install-recommends "${missing[@]}" | grep -q '^Remv'; then
      echo "arm64-check: installing ${missing[*]} would remove packages; not done" >&2
      exit 1
    fi
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

seconds_since() { echo $(($(date +%s) - $1)); }

# Bullet for arm64, once: the static libraries land in build-arm64/bullet/lib for FindBullet.
bullet=$cross/bullet
if [ ! -f "$bullet/lib/libBulletDynamics.a" ]; then
  start=$(date +%s)
  version=$(dpkg-query -W -f='${source:Version}' libbullet-dev:arm64)
  rm -rf "$bullet" && mkdir -p "$bullet/src"
  (cd "$bullet/src" && apt-get source -qq "bullet=$version" >/dev/null 2>&1)
  cmake -S "$(find "$bullet/src" -mindepth 1 -maxdepth 1 -type d | head -1)" -B "$bullet/build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS=-ffp-contract=off -DCMAKE_C_FLAGS=-ffp-contract=off -DBUILD_SHARED_LIBS=OFF \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF >"$bullet/build.log" 2>&1 &&
    make -C "$bullet/build" -j"$jobs" --no-print-directory LinearMath BulletCollision BulletDynamics BulletSoftBody \
      >>"$bullet/build.log" 2>&1 || { tail -20 "$bullet/build.log" >&2; exit 1; }
  mkdir -p "$bullet/lib" && cp "$bullet"/build/src/*/*.a "$bullet/lib/"
  echo "arm64-check: bullet for arm64 built in $(seconds_since "$start") s"
fi

start=$(date +%s)
[ -f "$cross/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$cross" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADVANE_TESTS=OFF -DROADVANE_BENCH=OFF -DBULLET_ROOT="$bullet" >/dev/null
make -C "$cross" -j"$jobs" --no-print-directory roadvane >/dev/null
echo "arm64-check: aarch64 game built in $(seconds_since "$start") s"

[ -f "$native/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADVANE_BENCH=ON >/dev/null
make -C "$native" -j"$jobs" --no-print-directory roadvane >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One report line each, without the figures that measure the machine rather than the game.
report() {  # name, then the command
  local name=$1; shift
  local start; start=$(date +%s)
  mkdir -p "$work/$name-data"
  ALSOFT_DRIVERS=null "$@" "${drive[@]}" --data-dir "$work/$name-data" 2>"$work/$name.err" | tail -1 \
    | sed -E 's/"wall_seconds":[^,}]*,?//; s/"peak_rss_mb":[^,}]*,?//; s/"rss_mb_per_minute":\[[^]]*\],?//; s/,}/}/' \
      >"$work/$name.json"
  echo "arm64-check: $name run took $(seconds_since "$start") s"
}
report x86-64 "$native/roadvane"
report aarch64 qemu-aarch64 "$cross/roadvane"

echo "x86-64:  $(cat "$work/x86-64.json")"
echo "aarch64: $(cat "$work/aarch64.json")"
if [ ! -s "$work/x86-64.json" ] || [ ! -s "$work/aarch64.json" ]; then
  echo "arm64-check: a run printed no report:" >&2
  cat "$work/x86-64.err" "$work/aarch64.err" >&2
  exit 1
fi
if diff <(tr ',' '\n' <"$work/x86-64.json") <(tr ',' '\n' <"$work/aarch64.json"); then
  echo "arm64-check: the reports match"
else
  echo "arm64-check: the reports differ (above: < x86-64, > aarch64)" >&2
  exit 1
fi
