#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then runs the unit and headless
# tests again, with the random-touch test, under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/); then plays the web build in headless
# Chromium (tests/web/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/web.sh setup
# SDL for the web (mostly one core's worth of configuration checks, and kept from run
# to run) builds meanwhile.
mkdir -p build-web
bash tools/web_sdl.sh > build-web/sdl.log 2>&1 &
sdl=$!
trap 'kill "$sdl" 2>/dev/null || true' EXIT
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash tools/build_sanitized.sh
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
wait "$sdl" || { cat build-web/sdl.log; exit 1; }
cat build-web/sdl.log
# The page takes the assets build/ made.
KELVORO_WEB_ASSETS="$PWD/build/assets" bash tools/web.sh build
bash tests/web/run.sh
