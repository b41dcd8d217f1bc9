#!/usr/bin/env bash
# Draws a fixed set of screens (every scene, on four screen sizes) with headless `shot`
# lines into OUT_DIR, so that two builds can be compared picture by picture:
#   bash tools/shot_set.sh OUT_DIR [GAME]        (GAME: build/kelvoro by default)
#   bash tools/shot_set.sh --compare DIR_A DIR_B  (exit 1 when a picture differs)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = "--compare" ]; then
  a="$2" b="$3" differ=0 n=0
  for f in "$a"/*.png; do
    n=$((n + 1))
    cmp -s "$f" "$b/$(basename "$f")" || { echo "differs: $(basename "$f")"; differ=1; }
  done
  [ "$n" -gt 0 ] || { echo "no pictures in $a" >&2; exit 2; }
  [ "$differ" -eq 0 ] && echo "all $n pictures are the same"
  exit "$differ"
fi

out="$(realpath -m "${1:?usage: bash tools/shot_set.sh OUT_DIR [GAME]}")"
game="$(realpath "${2:-build/kelvoro}")"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

ready='seconds 1.5\n'
# name, seed, stored pyramid level (0: none), script with @ for the shot prefix
runs=(
  "menu|3|0|${ready}shot @menu.png\n"
  "puzzle15|3|0|${ready}wtap 0.843 0.843\nframes 2\nshot @p15_select.png\nwtap 0 0.7\nframes 2\nshot @p15_board.png\nwtap 0 -1\nframes 6\nshot @p15_slide.png\nframes 30\nshot @p15_after.png\n"
  "puzzle15_6|5|0|${ready}wtap 0.843 0.843\nframes 2\nwtap 0 -1.67\nframes 2\nshot @p15_6x6.png\n"
  "image|2|0|${ready}wtap -0.843 -0.843\nframes 3\nshot @img_select.png\nwtap 1 1\nframes 2\nshot @img_popup.png\nwtap -1.69 2.535\nframes 3\nshot @img_idle.png\nwtap 0 -3\nframes 2\nwdown 0.7 0.7\nwmove 0.2 0.4\nshot @img_drag.png\nup\nframes 20\nshot @img_after.png\n"
  "numim|4|0|${ready}wtap -0.843 0.843\nframes 3\nshot @numim_select.png\nwtap 0.562 0.562\nframes 2\nshot @numim_popup.png\nwtap -1.742 1.742\nframes 3\nshot @numim_idle.png\nwtap 0 -3\nframes 2\nshot @numim_play.png\n"
  "drag|6|2|${ready}wtap 0.843 -0.843\nframes 3\nshot @drag_level2.png\nwtap -0.955 2.5\nframes 20\nwtap 1.18 2.11\nframes 20\nwtap -0.955 -2.5\nframes 8\nshot @drag_flight.png\nframes 12\nwtap 1.855 -2.5\nframes 20\nshot @drag_line.png\n"
  "drag35|7|35|${ready}wtap 0.843 -0.843\nframes 3\nshot @drag_level35.png\n"
)
for screen in 1080x1920 540x960 960x540 1081x2401; do
  for run in "${runs[@]}"; do
    IFS='|' read -r name seed level script <<<"$run"
    rm -rf "${data:?}"/*
    mkdir -p "$data/Kelvoro"
    [ "$level" -gt 0 ] && printf '\xef\xbb\xbf{"drag_puzzle_level":%d}' "$level" > "$data/Kelvoro/drag_puzzle_data.json"
    printf '%b' "${script//@/$out/${screen}_}" > "$data/script.txt"
    "$game" --headless --screen "$screen" --seed "$seed" --data-dir "$data" --script "$data/script.txt" > /dev/null
  done
done
echo "$(ls "$out" | wc -l) pictures in $out"
