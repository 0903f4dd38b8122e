#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need. Safe to run again.
# As root it runs apt-get; otherwise it names what is missing and fails.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libsdl2-dev libepoxy-dev libimgui-dev libstb-dev libbullet-dev libopenal-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra xvfb xauth libgl1-mesa-dri
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "missing packages: ${missing[*]}" >&2
  echo "install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
