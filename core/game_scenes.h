/*
 * Gives each scene name one compile-time constant, so a misspelt constant fails to compile where a
 * misspelt string would not.
 */
#pragma once

// The names of the game's scenes; every scene load uses exactly these.
struct GameScenes {
    static constexpr const char* SELECT_SCENE = "SelectScene";
    static constexpr const char* PUZZLE_15_SELECT_SCENE = "Puzzle15SelectScene";
    static constexpr const char* PUZZLE_15_SCENE = "Puzzle15Scene";
    static constexpr const char* PUZZLE_15_PREPARE = "Puzzle15Prepare";
    // The texts follow no common pattern: this one lacks the "Scene" ending that
    // Puzzle15SelectScene has, so take names from here.
    static constexpr const char* IMAGE_PUZZLE_SELECT = "ImagePuzzleSelect";
    static constexpr const char* IMAGE_PUZZLE_IDLE = "ImagePuzzleIdle";
    static constexpr const char* DRAG_PUZZLE_SELECT = "DragPuzzleSelect";
    static constexpr const char* DRAG_PUZZLE = "DragPuzzle";
    static constexpr const char* NUMIM_SELECT = "NumImSelectScene";
    static constexpr const char* NUMIM_IDLE = "NumImIDLE";
};
