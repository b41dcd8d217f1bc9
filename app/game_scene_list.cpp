#include "app/game_scene_list.h"

#include "core/game_scenes.h"
#include "dragpuzzle/drag_puzzle_designs.h"
#include "imagepuzzle/image_puzzle_designs.h"
#include "menu/select_scene_design.h"
#include "numim/num_im_designs.h"
#include "puzzle15/puzzle15_designs.h"

void registerGameScenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::SELECT_SCENE, buildSelectScene);
    engine.registerScene(GameScenes::PUZZLE_15_SELECT_SCENE, buildPuzzle15SelectScene);
    engine.registerScene(GameScenes::PUZZLE_15_SCENE, buildPuzzle15Scene);
    engine.registerScene(GameScenes::PUZZLE_15_PREPARE, buildPuzzle15Prepare);
    engine.registerScene(GameScenes::IMAGE_PUZZLE_SELECT, buildImagePuzzleSelect);
    engine.registerScene(GameScenes::IMAGE_PUZZLE_IDLE, buildImagePuzzleIdle);
    engine.registerScene(GameScenes::NUMIM_IDLE, buildNumImIdle);
    engine.registerScene(GameScenes::DRAG_PUZZLE_SELECT, buildDragPuzzleSelect);
    engine.registerScene(GameScenes::DRAG_PUZZLE, buildDragPuzzle);
    engine.registerScene(GameScenes::NUMIM_SELECT, buildNumImSelectScene);
}
