#!/usr/bin/env bash
# Configures and builds everything (game, assets, tests, benchmarks) in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
