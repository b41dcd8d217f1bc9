#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then runs the unit and headless
# tests again, with the random-touch test, under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
bash tools/build_sanitized.sh
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
