/*
 * Ties the puzzle's select and play scenes to their builders; only the play scene can be resumed,
 * with checkNumImSession as its check.
 */
#include "numim/numim.h"

#include "core/game_scenes.h"
#include "core/session.h"
#include "numim/num_im_designs.h"
#include "numim/num_im_session.h"
#include "platform/engine/engine.h"

void registerNumImScenes(kel::Engine& engine) {
    engine.registerScene(GameScenes::NUMIM_SELECT, buildNumImSelectScene);
    engine.registerScene(GameScenes::NUMIM_IDLE, buildNumImIdle);
    addResumableScene(GameScenes::NUMIM_IDLE, checkNumImSession);
}
