#!/usr/bin/env bash
# Installs what is missing, builds, and opens the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
exec ./build/kelvoro "$@"
