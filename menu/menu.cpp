/*
 * Registers the main menu's builder under its scene name.
 */
#include "menu/menu.h"

#include "core/game_scenes.h"
#include "menu/select_scene_design.h"
#include "platform/engine/engine.h"

void registerMenuScenes(kel::Engine& engine) { engine.registerScene(GameScenes::SELECT_SCENE, buildSelectScene); }
