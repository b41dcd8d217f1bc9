/*
 * Ties the pyramid puzzle to the engine: its scenes are registered, an earlier board is handed to
 * the play script, and the board in play can be looked up.
 */
#include "dragpuzzle/dragpuzzle.h"

#include "core/game_scenes.h"
#include "core/session.h"
#include "dragpuzzle/drag_puzzle_designs.h"
#include "dragpuzzle/drag_puzzle_script.h"
#include "dragpuzzle/pyramid_session.h"
#include "platform/engine/engine.h"

void registerDragPuzzleScenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::DRAG_PUZZLE_SELECT, buildDragPuzzleSelect);
    engine.registerScene(GameScenes::DRAG_PUZZLE, buildDragPuzzle);
    addResumableScene(GameScenes::DRAG_PUZZLE, checkPyramidSession);
}

void resumeDragPuzzle(kel::Engine& engine, PyramidBoard board) {
    // The board is handed over before the load is requested, so it is waiting when the scene
    // starts.
    DragPuzzleScript::resumeWith(std::move(board));
    engine.loadScene(GameScenes::DRAG_PUZZLE);
}

const PyramidBoard* openDragPuzzleBoard(const kel::Engine& engine) {
    if (engine.sceneName() != GameScenes::DRAG_PUZZLE) return nullptr;
    const kel::SceneObject* controller = engine.find("DragPuzzleController");
    const auto* script = controller ? controller->get<DragPuzzleScript>() : nullptr;
    return script ? &script->board() : nullptr;
}
