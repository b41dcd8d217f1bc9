#pragma once
// The sliding number puzzle: boards of 3×3 to 6×6 wooden tiles.
//
// Scenes:      "Puzzle15SelectScene" (Puzzle15SelectScript), "Puzzle15Scene"
//              (Puzzle15Script, PullScript tiles), "Puzzle15Prepare" (Puzzle15PrepareScript)
// GameModel:   writes tiles_number; reads it, is_mute and the screen metrics
// Progress:    none
// Uses core/:  sliding board and tile, tile order, buttons, game sounds, layout,
//              rounding, scene parts; ads/ (an interstitial at a win)
// Assets:      puzzle15/ (background, table, tile, empty, plate_0 … plate_36), size_3 …
//              size_6, btn_puzzle15, btn_sound_on/off, btn_back, btn_home, btn_retry, cup;
//              sounds slide, win

namespace kel {
class Engine;
}

void registerPuzzle15Scenes(kel::Engine& engine);
