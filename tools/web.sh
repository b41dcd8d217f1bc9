#!/usr/bin/env bash
# The game in the browser.
#   bash tools/web.sh build         installs what is missing, builds into build-web/site/
#   bash tools/web.sh serve [PORT]  serves build-web/site/ on 127.0.0.1 (default port 8000)
#   bash tools/web.sh setup         only installs what is missing
# KELVORO_WEB_ASSETS=FOLDER takes the assets a native build made (build/assets) in place
# of making them again.
set -euo pipefail
cd "$(dirname "$0")/.."

install_missing() {  # PACKAGES...
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
}

setup() {
  install_missing emscripten cmake ninja-build g++ dpkg-dev python3 nlohmann-json3-dev libpng-dev libwebp-dev librsvg2-bin fonts-dejavu-core brotli gzip
}

case "${1:-}" in
  setup)
    setup
    ;;
  build)
    setup
    # Emscripten's linker needs the JavaScript modules Debian keeps there.
    export NODE_PATH=/usr/share/nodejs
    bash tools/web_sdl.sh
    # One compiler run for several files: each run of Emscripten's compiler costs much.
    emcmake cmake -G Ninja -S . -B build-web/game -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_UNITY_BUILD=ON \
      -DKELVORO_TESTS=OFF -DKELVORO_BENCH=OFF -DKELVORO_PREBUILT_ASSETS="${KELVORO_WEB_ASSETS:-}" \
      -DKELVORO_WEB_SDL_PREFIX="$PWD/build-web/sdl/prefix" -DKELVORO_WEB_SITE_DIR="$PWD/build-web/site" >/dev/null
    cmake --build build-web/game -j"$(nproc)"
    echo "build-web/site/: $(du -sb build-web/site | cut -f1) bytes"
    ;;
  serve)
    port="${2:-8000}"
    [ -f build-web/site/index.html ] || { echo "web.sh: build first: bash tools/web.sh build" >&2; exit 1; }
    echo "Serving build-web/site/ at http://127.0.0.1:$port/"
    exec python3 tools/web_serve.py "$port" build-web/site
    ;;
  *)
    echo "usage: bash tools/web.sh build | serve [PORT] | setup" >&2
    exit 2
    ;;
esac
