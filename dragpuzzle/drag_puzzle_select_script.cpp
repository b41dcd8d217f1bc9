/*
 * Puts the level to play into GameModel, then asks for the puzzle scene. Level 1 stands there
 * until the stored value has passed through playableLevel.
 */
#include "dragpuzzle/drag_puzzle_select_script.h"

#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/progress_files.h"
#include "platform/engine/engine.h"

void DragPuzzleSelectScript::start() {
    getSetUserData();
    engine().loadScene(GameScenes::DRAG_PUZZLE);
}

void DragPuzzleSelectScript::getSetUserData() {
    GameModel::drag_puzzle_level(1);
    const int stored = loadProgressLevel(engine(), ProgressFiles::DRAG_FILE, ProgressFiles::DRAG_KEY);
    GameModel::drag_puzzle_level(playableLevel(stored));
}
