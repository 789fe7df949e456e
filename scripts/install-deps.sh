#!/usr/bin/env bash
# Installs the Debian packages the game builds with. Run as root or with sudo.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libsqlite3-dev nlohmann-json3-dev libsimdjson-dev robin-map-dev libtomlplusplus-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libbullet-dev libtinygltf-dev
  clang libclang-rt-14-dev
  libsdl2-dev libimgui-dev libepoxy-dev libstb-dev fonts-dejavu-core fonts-bebas-neue
  libsndfile1-dev vorbis-tools
  xvfb xauth xdotool libgl1-mesa-dri libglx-mesa0 libegl-mesa0
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq "${missing[@]}"
fi
