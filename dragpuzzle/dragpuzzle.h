#pragma once
// The pyramid puzzle: four pyramids of items picked onto a line of seven slots.
//
// Scenes:      "DragPuzzleSelect" (DragPuzzleSelectScript: loads the level, goes on),
//              "DragPuzzle" (DragPuzzleScript, PyramidItemScript items)
// GameModel:   writes drag_puzzle_level; reads it and the screen metrics
// Progress:    "drag_puzzle_data.json", key "drag_puzzle_level"
// Uses core/:  progress files, touch hit test, buttons, layout, scene parts; ads/ (an
//              interstitial at a win)
// Assets:      dragpuzzle/ (item_0 … item_15, background, line), btn_next, btn_back,
//              btn_home, btn_retry; no sounds

namespace kel {
class Engine;
}

void registerDragPuzzleScenes(kel::Engine& engine);
