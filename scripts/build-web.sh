#!/usr/bin/env bash
# Builds the browser target into build-web/ (index.html, page.js, index.js, index.wasm, index.data,
# sw.js, the manifest and icons) on a Debian 12 machine, from Debian's packages only:
#   1. installs emscripten and the tools it needs (with sudo when not root),
#   2. once: fetches SDL2, Bullet and Dear ImGui as Debian source packages (deb-src lines are added
#      when the machine has none) and builds them for wasm into build-web/prefix (emscripten's own
#      ports would download them, which these machines cannot),
#   3. the game itself with emcmake + the project's CMakeLists (cmake/web.cmake),
#   4. the page's files precompressed beside them (gzip and brotli).
# WEB_BUILD=DIR chooses another folder.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="${WEB_BUILD:-$ROOT/build-web}"
JOBS="${JOBS:-$(nproc)}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"
DEPS="$OUT/deps"
PREFIX="$OUT/prefix"
log() { printf '== %s\n' "$*"; }
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

"$ROOT/scripts/install-deps.sh" web

# Debian's emscripten finds its node modules (acorn, ...) only through NODE_PATH.
NODE_PATH="$(node -p 'require("path").join(process.execPath, "..", "..", "share", "nodejs")'):/usr/share/nodejs"
export NODE_PATH

have_source() { ls -d "$DEPS"/"$1"-*/ >/dev/null 2>&1; }
fetch_sources() {
  mkdir -p "$DEPS"
  have_source libsdl2 && have_source bullet && have_source imgui && return 0
  eval "$(apt-config shell SOURCEPARTS Dir::Etc::sourceparts/d)"
  eval "$(apt-config shell SOURCELIST Dir::Etc::sourcelist/f)"
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' "$SOURCEPARTS" "$SOURCELIST"; then
    log "adding deb-src lines (the machine's own package sources, as source sources)"
    tmp="$(mktemp)"
    for f in "$SOURCEPARTS"/*.sources; do
      [ -f "$f" ] && grep -v '^#' "$f" | sed 's/^Types: deb$/Types: deb-src/'
      echo
    done > "$tmp"
    [ -f "$SOURCELIST" ] && grep '^deb ' "$SOURCELIST" | sed 's/^deb /deb-src /' >> "$tmp" || true
    "${sudo_cmd[@]}" install -m 644 "$tmp" "$SOURCEPARTS/stuntline-web-src.sources"
    rm -f "$tmp"
    # A one-line list cannot live in a .sources file (deb822): keep the two kinds apart.
    if [ -f "$SOURCELIST" ] && grep -q '^deb ' "$SOURCELIST"; then
      grep '^deb ' "$SOURCELIST" | sed 's/^deb /deb-src /' | "${sudo_cmd[@]}" tee "$SOURCEPARTS/stuntline-web-src.list" >/dev/null
      "${sudo_cmd[@]}" sed -i '/^deb-src /d' "$SOURCEPARTS/stuntline-web-src.sources"
    fi
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  (cd "$DEPS" && for p in libsdl2 bullet imgui; do have_source "$p" || apt-get source -qq "$p" >/dev/null 2>&1; done)
  for p in libsdl2 bullet imgui; do have_source "$p" || { echo "cannot fetch the source package $p" >&2; exit 1; }; done
}

build_libraries() {
  mkdir -p "$PREFIX/lib"
  local sdl bullet imgui
  sdl="$(ls -d "$DEPS"/libsdl2-*/ | head -1)"; bullet="$(ls -d "$DEPS"/bullet-*/ | head -1)"
  imgui="$(ls -d "$DEPS"/imgui-*/ | head -1)"
  if [ ! -f "$PREFIX/lib/libSDL2.a" ]; then
    log "SDL2 for wasm (a few minutes, once)"
    emcmake cmake -S "$sdl" -B "$DEPS/sdl-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
      -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$DEPS/sdl.log" 2>&1
    cmake --build "$DEPS/sdl-build" -j "$JOBS" >>"$DEPS/sdl.log" 2>&1
    cmake --install "$DEPS/sdl-build" >>"$DEPS/sdl.log" 2>&1
  fi
  if [ ! -f "$PREFIX/lib/libBulletDynamics.a" ]; then
    log "Bullet for wasm (once)"
    emcmake cmake -S "$bullet" -B "$DEPS/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF \
      -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
      -DBUILD_BULLET3=OFF -DUSE_DOUBLE_PRECISION=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
      >"$DEPS/bullet.log" 2>&1
    cmake --build "$DEPS/bullet-build" -j "$JOBS" >>"$DEPS/bullet.log" 2>&1
    cmake --install "$DEPS/bullet-build" >>"$DEPS/bullet.log" 2>&1
  fi
  if [ ! -f "$PREFIX/lib/libimgui.a" ]; then
    log "Dear ImGui for wasm (once; the core and its SDL2 backend)"
    mkdir -p "$DEPS/imgui-build"
    local pids=()
    for f in imgui imgui_draw imgui_tables imgui_widgets backends/imgui_impl_sdl; do
      em++ -O2 -std=c++17 -I"$imgui" -isystem /usr/include/stb -I"$PREFIX/include/SDL2" \
        -DIMGUI_DISABLE_STB_RECT_PACK_IMPLEMENTATION '-DIMGUI_STB_RECT_PACK_FILENAME=<stb_rect_pack.h>' \
        -DIMGUI_DISABLE_STB_TRUETYPE_IMPLEMENTATION '-DIMGUI_STB_TRUETYPE_FILENAME=<stb_truetype.h>' \
        -c "$imgui/$f.cpp" -o "$DEPS/imgui-build/$(basename "$f").o" &
      pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p"; done
    emar rcs "$PREFIX/lib/libimgui.a" "$DEPS"/imgui-build/*.o
  fi
  # The host's header-only libraries, without the rest of /usr/include (glibc's headers must not mix
  # with emscripten's).
  mkdir -p "$PREFIX/host-headers"
  ln -sfn /usr/include/glm "$PREFIX/host-headers/glm"
  ln -sfn /usr/include/nlohmann "$PREFIX/host-headers/nlohmann"
}

# The page carries only the characters the game draws (the UI atlas bakes U+0020..U+00FF,
# platform/ui/ui_atlas.cpp), without hinting, which the game's rasteriser does not use: a tenth of
# the two fonts' size.
subset_fonts() {
  mkdir -p "$OUT/fonts"
  for f in DejaVuSans DejaVuSans-Bold; do
    local src="/usr/share/fonts/truetype/dejavu/$f.ttf"
    [ "$OUT/fonts/$f.ttf" -nt "$src" ] && continue
    pyftsubset "$src" --unicodes=U+0020-00FF --layout-features='*' --no-hinting --output-file="$OUT/fonts/$f.ttf"
  done
}

# Each of the page's files but the icons also as FILE.gz (zopfli: the gzip format, a twentieth smaller
# than gzip -9) and FILE.br (brotli, a fifth smaller again), for a server to send what the browser
# accepts; the originals stay for hosts that cannot. A compressed file is rewritten only when its
# original's bytes changed (a relink that gives the same game costs nothing), and it carries its
# original's time, so a server can tell one left stale by a later edit (scripts/serve-web.mjs then
# sends the original).
PRECOMPRESSED=(index.wasm index.js index.data index.html page.js one_tab.js sw.js manifest.webmanifest)
compress_one() {  # FILE gz|br
  local f="$1" kind="$2" unpack pack
  case "$kind" in
    gz) unpack=(gzip -dc); pack=(zopfli --i5 -c) ;;
    br) unpack=(brotli -dc); pack=(brotli -q 11 -c) ;;
  esac
  if ! { [ -f "$f.$kind" ] && cmp -s <("${unpack[@]}" "$f.$kind" 2>/dev/null) "$f"; }; then
    "${pack[@]}" "$f" > "$f.$kind.new"
    mv "$f.$kind.new" "$f.$kind"
  fi
  touch -r "$f" "$f.$kind"
}
precompress() {
  local f kind p pids=()
  for f in "${PRECOMPRESSED[@]}"; do
    for kind in gz br; do compress_one "$OUT/$f" "$kind" & pids+=($!); done
  done
  for p in "${pids[@]}"; do wait "$p"; done
  printf '%-21s %9s %9s %9s\n' "" bytes gzip brotli
  for f in "${PRECOMPRESSED[@]}"; do
    printf '%-21s %9d %9d %9d\n' "$f" $(stat -c %s "$OUT/$f" "$OUT/$f.gz" "$OUT/$f.br")
  done
}

fetch_sources
build_libraries
subset_fonts
log "the game for wasm"
emcmake cmake -S "$ROOT" -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$OUT" -DSTUNTLINE_WEB_PREFIX="$PREFIX" -DSTUNTLINE_WEB_FONTS="$OUT/fonts" \
  -DSTUNTLINE_WEB_HEADERS="$PREFIX/host-headers" ${WEB_CMAKE_FLAGS:-} >"$OUT/configure.log" 2>&1 \
  || { cat "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/game" -j "$JOBS"
precompress
