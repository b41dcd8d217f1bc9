#!/usr/bin/env bash
# Remakes the README's screenshots in docs/ from headless runs of the built game, each on
# an empty data folder; the pyramid's boards come from tools/make_pyramid_screenshots.py,
# which picks its items from dumps of the dealt board, and the win screens and the bests
# from games played to a win by tools/make_count_screenshots.py, on three screens.
set -euo pipefail
cd "$(dirname "$0")/.."
game=./build/kelvoro
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

shoot_on() {  # shoot_on SCREEN SEED SCRIPT: a fresh data directory for every run
  rm -rf "$data"/*
  printf '%b' "$3" > "$data/script.txt"
  "$game" --headless --screen "$1" --seed "$2" --data-dir "$data" --script "$data/script.txt" > /dev/null
}
shoot() { shoot_on 540x960 "$@"; }

ready='seconds 1.5\n'
shoot 3 "${ready}shot docs/menu.png\nwtap 0.843 0.843\nframes 2\nshot docs/puzzle15_select.png\nwtap 0 0.7\nframes 2\nshot docs/puzzle15_board.png\n"
shoot 2 "${ready}wtap -0.843 -0.843\nframes 3\nshot docs/imagepuzzle_select.png\nwtap 1 1\nframes 2\nwtap -1.69 2.535\nframes 3\nwtap 0 -3\nframes 2\nwdown 0.7 0.7\nwmove 0.2 0.4\nshot docs/imagepuzzle_play.png\nup\n"
shoot 4 "${ready}wtap -0.843 0.843\nframes 3\nshot docs/numim_select.png\nwtap 0.562 0.562\nframes 2\nwtap -1.742 1.742\nframes 3\nwtap 0 -3\nframes 2\nshot docs/numim_play.png\n"
# The pyramid puzzle at level 2, then items on the line picked from dumps of its board.
python3 tools/make_pyramid_screenshots.py docs
# A landscape screen: the game in its portrait area, the sides in the background's colours.
shoot_on 960x540 3 "${ready}wtap 0.9375 0.9375\nframes 2\nwtap 0 0.7\nframes 2\nshot docs/puzzle15_landscape.png\n"
# Wins, bests and the counts on a tall phone and a tablet.
shots=$(mktemp -d)
trap 'rm -rf "$data" "$shots"' EXIT
python3 tools/make_count_screenshots.py "$shots"
for name in puzzle15_win imagepuzzle_win numim_win dragpuzzle_win puzzle15_select; do
  cp "$shots/${name}_540x960.png" "docs/$name.png"
done
cp "$shots/imagepuzzle_select_4x4_540x960.png" docs/imagepuzzle_bests.png
cp "$shots/numim_select_540x960.png" docs/numim_bests.png
for shot in puzzle15_play_1080x2400 dragpuzzle_play_1080x2400 imagepuzzle_play_1536x2048 numim_win_1536x2048; do
  cp "$shots/$shot.png" "docs/$shot.png"
done
