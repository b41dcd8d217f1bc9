/*
 * Runs the menu's and each puzzle's scene registration on one engine, with the shared layout step
 * last, once those scenes are registered.
 */
#include "app/game_scene_list.h"

#include "core/layout.h"
#include "dragpuzzle/dragpuzzle.h"
#include "imagepuzzle/imagepuzzle.h"
#include "menu/menu.h"
#include "numim/numim.h"
#include "puzzle15/puzzle15.h"

void registerGameScenes(kel::Engine& engine) {
    registerMenuScenes(engine);
    registerPuzzle15Scenes(engine);
    registerImagePuzzleScenes(engine);
    registerNumImScenes(engine);
    registerDragPuzzleScenes(engine);
    layOutEachSceneInItsScreen(engine);
}
