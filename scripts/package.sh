#!/usr/bin/env bash
# Builds the Debian package of the game, installs it, runs the installed game headless from another
# folder, removes it again, and lets lintian look the package over. As root it installs on this
# machine with apt-get (which brings in what the package depends on); as another user it unpacks the
# package into a throwaway root and runs it from there. BUILD_DIR names the build folder
# (default build-package), JOBS the parallel compiles (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build-package}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROADVANE_TESTS=OFF -DROADVANE_BENCH=OFF
make -C "$build" -j"${JOBS:-2}"
(cd "$build" && rm -f roadvane_*.deb && cpack -G DEB)
deb=$(realpath "$build"/roadvane_*.deb)
echo "== $deb"
dpkg-deb --field "$deb" Package Version Depends Recommends

data=$(mktemp -d)
unpacked=""
cleanup() {
  rm -rf "$data" ${unpacked:+"$unpacked"}
  if [ "$(id -u)" -eq 0 ] && dpkg-query -W -f='${Status}' roadvane 2>/dev/null | grep -q "install ok"; then
    apt-get remove -y -qq roadvane >/dev/null
    echo "== removed"
  fi
}
trap cleanup EXIT

if [ "$(id -u)" -eq 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
  program=/usr/games/roadvane
  echo "== installed: $(dpkg-query -W -f='${Package} ${Version} ${Status}' roadvane)"
else
  unpacked=$(mktemp -d)
  dpkg-deb -x "$deb" "$unpacked"
  program=$unpacked/usr/games/roadvane
  echo "== unpacked into $unpacked"
fi

# From the root folder, so nothing of the checkout can be found by accident.
cd /
"$program" --version
report=$("$program" --data-dir "$data" --headless --frames 300 | tail -1)
echo "$report"
case "$report" in
  *'"frames":300'*) echo "== the installed game ran 300 frames" ;;
  *) echo "the installed game did not run 300 frames" >&2; exit 1 ;;
esac
cd - >/dev/null

if command -v lintian >/dev/null; then
  echo "== lintian"
  lintian --tag-display-limit 0 "$deb"
else
  echo "lintian is not installed; the package was not looked over" >&2
fi
