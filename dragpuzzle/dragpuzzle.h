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

#include "dragpuzzle/pyramid_board.h"
#include "dragpuzzle/pyramid_board_json.h"

namespace kel {
class Engine;
}

void registerDragPuzzleScenes(kel::Engine& engine);

// Opens the play scene on a board of an earlier game (one that pyramidBoardFromJson
// accepted): its level becomes GameModel's, and items stand where they stood.
void resumeDragPuzzle(kel::Engine& engine, PyramidBoard board);
// The board of the open play scene, or nullptr when none is open.
const PyramidBoard* openDragPuzzleBoard(const kel::Engine& engine);
