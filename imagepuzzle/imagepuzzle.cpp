/*
 * Registers the builders of the select and play scenes and makes the play scene resumable, with
 * checkPictureSwapSession deciding whether a session may open it.
 */
#include "imagepuzzle/imagepuzzle.h"

#include "core/game_scenes.h"
#include "core/session.h"
#include "imagepuzzle/image_puzzle_designs.h"
#include "imagepuzzle/picture_swap_board.h"
#include "platform/engine/engine.h"

void registerImagePuzzleScenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::IMAGE_PUZZLE_SELECT, buildImagePuzzleSelect);
    engine.registerScene(GameScenes::IMAGE_PUZZLE_IDLE, buildImagePuzzleIdle);
    addResumableScene(GameScenes::IMAGE_PUZZLE_IDLE, checkPictureSwapSession);
}
