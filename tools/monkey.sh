#!/usr/bin/env bash
# Sends N random touches (taps, drags, two-finger taps, with waits) to the game built
# under the sanitizers, in runs of 500 spread over the cores, and prints the touches,
# runs, crashes and wins. MONKEY_JOBS=N: N runs at a time (default: every core).
#   bash tools/monkey.sh N [--seed S]
set -euo pipefail
cd "$(dirname "$0")/.."
touches=${1:?usage: tools/monkey.sh N [--seed S]}
shift
bash tools/build_sanitized.sh > /dev/null
exec python3 tests/headless/random_touches.py "$touches" --jobs "${MONKEY_JOBS:-$(nproc)}" \
  --binary build-asan/kelvoro "$@"
