#include "dragpuzzle/dragpuzzle.h"

#include "core/game_scenes.h"
#include "dragpuzzle/drag_puzzle_designs.h"
#include "platform/engine/engine.h"

void registerDragPuzzleScenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::DRAG_PUZZLE_SELECT, buildDragPuzzleSelect);
    engine.registerScene(GameScenes::DRAG_PUZZLE, buildDragPuzzle);
}
