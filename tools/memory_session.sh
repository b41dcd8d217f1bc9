#!/usr/bin/env bash
# The game's memory over a session that visits every game, in a 540×960 window on a
# virtual display (needs xvfb and xdotool): resident memory on the menu at start, after
# each game, back on the menu at the end, and the peak.
#   bash tools/memory_session.sh [GAME]    (GAME: build/kelvoro by default)
# Drawn without GL, as the peer measurements are (SDL_RENDER_DRIVER and
# SDL_FRAMEBUFFER_ACCELERATION from the environment override it).
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath "${1:-build/kelvoro}")"
work="$(mktemp -d)"
disp=":$((120 + RANDOM % 60))"
Xvfb "$disp" -screen 0 540x960x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
cleanup() { [ -n "${gpid:-}" ] && kill "$gpid" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export DISPLAY="$disp" SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER-software}"
export SDL_FRAMEBUFFER_ACCELERATION="${SDL_FRAMEBUFFER_ACCELERATION-0}"
sleep 1
"$game" --screen 540x960 --data-dir "$work" --seed 3 >/dev/null 2>&1 &
gpid=$!
sleep 2.5
mib() { awk -v k="$1" '$1 == k":" {printf "%.1f", $2 / 1024}' "/proc/$gpid/status"; }
window="$(xdotool search --sync --pid "$gpid" | head -1)"
# A point in world units (the screen is 10 units high, centred): one click there.
tap() {
  xdotool mousemove --window "$window" "$(awk -v x="$1" 'BEGIN {printf "%d", 270 + x * 96}')" \
    "$(awk -v y="$2" 'BEGIN {printf "%d", 480 - y * 96}')" click 1
  sleep "${3:-0.6}"
}
back() { xdotool key --window "$window" Escape; sleep 0.6; }
start="$(mib VmRSS)"
echo "menu at start: $start MiB"
tap 0.843 0.843; tap 0 -1.67; tap 0 -1; tap 0 1; back; back
echo "after the sliding puzzle (6x6): $(mib VmRSS) MiB"
tap -0.843 -0.843; tap 1 1; tap -1.69 2.535; tap 0 -3 1; back; back; back
echo "after the picture puzzle: $(mib VmRSS) MiB"
tap -0.843 0.843; tap 0.562 0.562; tap -1.742 1.742; tap 0 -3 1; back; back; back
echo "after the number-picture puzzle: $(mib VmRSS) MiB"
tap 0.843 -0.843 1; tap -0.955 2.5; tap 1.18 2.11; back; back
echo "after the pyramid puzzle: $(mib VmRSS) MiB"
sleep 1
end="$(mib VmRSS)"
echo "menu at the end: $end MiB ($(awk -v a="$end" -v b="$start" 'BEGIN {printf "%+.1f", a - b}') MiB); peak $(mib VmHWM) MiB"
