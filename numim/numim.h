#pragma once
// The number-picture puzzle: a 3×3 to 6×6 sliding board carrying an animal picture.
//
// Scenes:      "NumImSelectScene" (NumImSelectScript), "NumImIDLE" (NumImIdleScript,
//              NumImSpriteScript tiles)
// GameModel:   writes numImuserData; reads it and the screen metrics
// Progress:    "numim_puzzle_data.json", key "level"
// Uses core/:  sliding board and tile, tile order, progress files, picture pieces,
//              fading, buttons, layout, rounding, scene parts; ads/ (an interstitial at a win)
// Assets:      numim/ (animal_0 … animal_8, background, frame, frame_overlay, empty),
//              grid_3 … grid_6, btn_play_wide, lock, popup, btn_hint_0 … 3, btn_next,
//              btn_back, btn_home, btn_retry; no sounds

namespace kel {
class Engine;
}

void registerNumImScenes(kel::Engine& engine);
