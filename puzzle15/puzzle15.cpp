/*
 * Registers the puzzle's select, play and prepare scenes with the engine, each by name and
 * builder, and makes the play scene alone resumable, with checkPuzzle15Session as its check.
 */
#include "puzzle15/puzzle15.h"

#include "core/game_scenes.h"
#include "core/session.h"
#include "platform/engine/engine.h"
#include "puzzle15/puzzle15_designs.h"
#include "puzzle15/puzzle15_session.h"

void registerPuzzle15Scenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::PUZZLE_15_SELECT_SCENE, buildPuzzle15SelectScene);
    engine.registerScene(GameScenes::PUZZLE_15_SCENE, buildPuzzle15Scene);
    engine.registerScene(GameScenes::PUZZLE_15_PREPARE, buildPuzzle15Prepare);
    addResumableScene(GameScenes::PUZZLE_15_SCENE, checkPuzzle15Session);
}
