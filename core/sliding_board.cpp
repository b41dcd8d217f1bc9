/*
 * Keeps scene objects in step with a board value while one tile at a time slides into the empty
 * cell. resize makes null slots that the caller fills with tile objects, and arrange then places
 * them to match the value. startSlide changes the value at once and records the two end positions;
 * movePull, called each frame, moves the object and exchanges the two slots on arrival. Between
 * those calls the value is one move ahead of the objects.
 */
#include "core/sliding_board.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

void SlidingBoard::resize(int columns_, int rows_) {
    columns = columns_;
    rows = rows_;
    grid_.assign(static_cast<std::size_t>(columns) * rows, nullptr);
    // The value stores a single side length, so the board is taken to be square.
    grid = SlidingGrid{columns, std::vector<int>(grid_.size(), 0)};
}

kel::SceneObject*& SlidingBoard::cell(int column, int row) {
    // Objects are stored column by column, the value row by row: with 3 rows and columns, cell (2,
    // 1) is slot 7 here but index 5 in the value.
    return grid_.at(static_cast<std::size_t>(column) * rows + row);
}

kel::SceneObject* SlidingBoard::cell(int column, int row) const {
    return grid_.at(static_cast<std::size_t>(column) * rows + row);
}

SlidingTile& SlidingBoard::tileAt(int column, int row) const {
    kel::SceneObject* o = cell(column, row);
    SlidingTile* tile = o ? o->get<SlidingTile>() : nullptr;
    if (!tile) throw std::logic_error("sliding board cell without a tile");
    return *tile;
}

bool SlidingBoard::isEmpty(int column, int row) const { return grid.at(column, row) == 0; }

void SlidingBoard::arrange() {
    // Places and objects are all collected before anything moves, because the second pass
    // overwrites both. The tiles must carry the numbers 0 to N − 1 once each, as the value looks
    // them up by number.
    std::vector<kel::Vec3> places(grid_.size());
    std::vector<kel::SceneObject*> byNum(grid_.size(), nullptr);
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const auto i = static_cast<std::size_t>(c) * rows + r;
            places[i] = grid_[i]->position();
            byNum.at(static_cast<std::size_t>(tileAt(c, r).getNum())) = grid_[i];
        }
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            const auto i = static_cast<std::size_t>(c) * rows + r;
            kel::SceneObject* o = byNum.at(static_cast<std::size_t>(grid.at(c, r)));
            grid_[i] = o;
            o->setPosition(places[i]);
            o->get<SlidingTile>()->setGridValues(c, r);
        }
}

bool SlidingBoard::startSlide(const PullClickEventArgs& args) {
    const int c = args.column, r = args.row;
    if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
    selected_column = c;
    selected_row = r;
    const std::optional<Slide> slide = slideOf(grid, c, r);
    if (!slide) return false;
    // Both ends are noted now because the tile's position changes every frame; the empty object is
    // put at the first one on arrival.
    current_position = cell(c, r)->position();
    new_pos = cell(slide->toColumn, slide->toRow)->position();
    allow_to_move = true;
    move_direction = directionName(slide->direction);
    targetColumn_ = slide->toColumn;
    targetRow_ = slide->toRow;
    grid = slid(std::move(grid), *slide);
    return true;
}

bool SlidingBoard::movePull(float seconds) {
    if (!allow_to_move || move_direction == "none") return false;
    kel::SceneObject& tile = *cell(selected_column, selected_row);
    const float step = speed * seconds;
    kel::Vec3 p = tile.position();
    bool arrived = false;
    // Steps and tests in one go. From x = 0 to 1 at speed 20 with frames of 0.03 s, x becomes 0.6,
    // then 1.2, which counts as arrived and is set back to exactly 1 below.
    if (move_direction == "right") arrived = (p.x += step) >= new_pos.x;
    else if (move_direction == "left") arrived = (p.x -= step) <= new_pos.x;
    else if (move_direction == "top") arrived = (p.y += step) >= new_pos.y;
    else if (move_direction == "bottom") arrived = (p.y -= step) <= new_pos.y;
    tile.setPosition(p);
    if (!arrived) return false;

    const int tc = targetColumn_, tr = targetRow_;
    allow_to_move = false;
    move_direction = "none";
    tile.setPosition(new_pos);
    // Fetched before the slots are rewritten; tile refers to the object itself, so changing its
    // slot does not affect it.
    kel::SceneObject* empty = cell(tc, tr);
    cell(selected_column, selected_row) = empty;
    empty->setPosition(current_position);
    empty->get<SlidingTile>()->setGridValues(selected_column, selected_row);
    cell(tc, tr) = &tile;
    tile.get<SlidingTile>()->setGridValues(tc, tr);
    return true;
}

void SlidingBoard::describe(nlohmann::json& fields) const {
    fields["rows"] = rows;
    fields["columns"] = columns;
    fields["selected_column"] = selected_column;
    fields["selected_row"] = selected_row;
    fields["allow_to_move"] = allow_to_move;
    fields["move_direction"] = move_direction;
    fields["speed"] = kel::shortest(speed);
}

void SlidingBoard::leavePlay() {
    // Empty slots are skipped, so this also works before the board is filled.
    for (kel::SceneObject* o : grid_)
        if (auto* tile = o ? o->get<SlidingTile>() : nullptr) tile->leavePlay();
}
