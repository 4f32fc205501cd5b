#!/usr/bin/env bash
# Installs the Debian packages the game needs, if any are missing:
#   scripts/install-deps.sh            build, test and run the desktop game
#   scripts/install-deps.sh web        also build the browser target (emscripten and friends)
#   scripts/install-deps.sh web-test   also test it in headless Chromium (Node.js and npm for Playwright)
set -euo pipefail
packages=(g++ cmake make ninja-build pkg-config python3 clang-format libsdl2-dev libgles-dev libbullet-dev libglm-dev
          libstb-dev libimgui-dev nlohmann-json3-dev fonts-dejavu-core libgtest-dev libgmock-dev
          libbenchmark-dev xvfb libgl1-mesa-dri libegl-mesa0)
for group in "$@"; do
  case "$group" in
    web) packages+=(emscripten dpkg-dev python3 librsvg2-bin fonttools brotli zopfli) ;;
    web-test) packages+=(emscripten dpkg-dev python3 librsvg2-bin fonttools brotli zopfli chromium) ;;
    *) echo "install-deps.sh: unknown group $group" >&2; exit 2 ;;
  esac
done
# Node.js and npm only when the machine has none: a machine's own Node build (npm inside) conflicts
# with Debian's npm.
if [ $# -gt 0 ]; then
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
