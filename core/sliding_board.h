#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/pull_click_event_args.h"
#include "core/sliding_grid.h"
#include "core/sliding_tile.h"

// The scene half both sliding puzzles share: the grid of tile objects over the board's
// value, and the slide of a tile object towards the empty cell. The value's rules
// decide the move; the value takes it at once, the objects when the slide arrives.
// One slide at a time.
class SlidingBoard {
public:
    // The board's value: the tiles where they stand once a running slide has arrived.
    SlidingGrid grid;

    int rows = 1;
    int columns = 1;
    int selected_column = -1;
    int selected_row = -1;
    bool allow_to_move = false;
    std::string move_direction = "none";
    kel::Vec3 current_position;
    kel::Vec3 new_pos;
    float speed = 20;

    // A new empty grid of columns × rows cells.
    void resize(int columns_, int rows_);
    // grid_array[c, r]: column c from the left, row r from the top.
    kel::SceneObject*& cell(int column, int row);
    kel::SceneObject* cell(int column, int row) const;
    SlidingTile& tileAt(int column, int row) const;
    const std::vector<kel::SceneObject*>& cells() const { return grid_; }

    bool checkTop(int column, int row) const { return row >= 1 && isEmpty(column, row - 1); }
    bool checkBottom(int column, int row) const { return row < rows - 1 && isEmpty(column, row + 1); }
    bool checkLeft(int column, int row) const { return column >= 1 && isEmpty(column - 1, row); }
    bool checkRight(int column, int row) const { return column < columns - 1 && isEmpty(column + 1, row); }

    // Puts the tile objects where the value says, each into its cell's place.
    void arrange();

    // Starts sliding the touched tile towards its empty neighbour, trying top, bottom,
    // left and right in that order. Returns false (nothing changes) when there is none.
    bool startSlide(const PullClickEventArgs& args);
    // Moves a running slide on by `seconds`; returns true in the frame it arrives, when
    // the tile and the empty cell have exchanged cells.
    bool movePull(float seconds);
    // Tiles 1 … N − 1 in reading order (the last cell is not compared).
    bool checkForWin() const { return isSolved(grid); }
    // The board is won: its tiles take no more touches.
    void leavePlay();

    void describe(nlohmann::json& fields) const;

private:
    bool isEmpty(int column, int row) const;

    std::vector<kel::SceneObject*> grid_;
    int targetColumn_ = -1, targetRow_ = -1;
};
