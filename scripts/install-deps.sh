#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run, if any are missing.
set -euo pipefail
packages=(g++ cmake make ninja-build pkg-config libsdl2-dev libgles-dev libbullet-dev libglm-dev
          libstb-dev libimgui-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev
          libbenchmark-dev xvfb libgl1-mesa-dri libegl-mesa0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
