#!/usr/bin/env bash
# Builds the game with its unit and headless tests (no benchmarks) in build-asan/, under
# AddressSanitizer and UndefinedBehaviorSanitizer. The assets are those of build/, made
# first by tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVORO_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" \
  "-DKELVORO_PREBUILT_ASSETS=$PWD/build/assets"
cmake --build build-asan -j"$(nproc)"
