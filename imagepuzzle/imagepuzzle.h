#pragma once
// The picture swap puzzle: twelve city pictures cut into 4×4 to 7×7 tiles.
//
// Scenes:      "ImagePuzzleSelect" (ImagePuzzleSelectScript, ImagePuzzleImageSelectScript
//              pictures), "ImagePuzzleIdle" (ImagePuzzleIdleScript, SmallImgScript tiles)
// GameModel:   writes image_puzzle_grid_size, image_puzzle_selected_image_index and
//              userData; reads them, is_mute and the screen metrics
// Progress:    "image_puzzle_data.json", key "imgage_puzzle_level"
// Uses core/:  progress files, picture pieces, fading, tile order, buttons, game sounds,
//              layout, rounding, scene parts; ads/ (an interstitial at a win)
// Assets:      imagepuzzle/ (city_0 … city_11, background), grid_4 … grid_7,
//              btn_play_wide, lock, popup, btn_hint_0 … 3, btn_back, btn_home, btn_retry,
//              cup; sounds swap, win

namespace kel {
class Engine;
}

void registerImagePuzzleScenes(kel::Engine& engine);
