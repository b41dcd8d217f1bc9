#pragma once
// The main menu: the first scene, leading to the four games.
//
// Scenes:      "SelectScene" (SelectSceneScript)
// GameModel:   sets the screen metrics and monetizationManager; reads scene_unit_w
// Progress:    none
// Uses core/:  buttons, layout, scene parts; ads/ (the monetization manager, made here
//              once and kept across scene loads)
// Assets:      menu_background, menu_title, btn_puzzle15, btn_image_puzzle, btn_numim,
//              btn_drag_puzzle

namespace kel {
class Engine;
}

void registerMenuScenes(kel::Engine& engine);
