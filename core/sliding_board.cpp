#include "core/sliding_board.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

void SlidingBoard::resize(int columns_, int rows_) {
    columns = columns_;
    rows = rows_;
    grid_.assign(static_cast<std::size_t>(columns) * rows, nullptr);
}

kel::SceneObject*& SlidingBoard::cell(int column, int row) {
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

bool SlidingBoard::isEmpty(int column, int row) const {
    const kel::SceneObject* o = cell(column, row);
    return o && o->tag() == "Empty";
}

bool SlidingBoard::startSlide(const PullClickEventArgs& args) {
    const int c = args.column, r = args.row;
    if (c < 0 || r < 0 || c >= columns || r >= rows) return false;
    selected_column = c;
    selected_row = r;
    const struct {
        bool free;
        int column, row;
        const char* direction;
    } targets[] = {{checkTop(c, r), c, r - 1, "top"},
                   {checkBottom(c, r), c, r + 1, "bottom"},
                   {checkLeft(c, r), c - 1, r, "left"},
                   {checkRight(c, r), c + 1, r, "right"}};
    for (const auto& t : targets) {
        if (!t.free) continue;
        current_position = cell(c, r)->position();
        new_pos = cell(t.column, t.row)->position();
        allow_to_move = true;
        move_direction = t.direction;
        return true;
    }
    return false;
}

bool SlidingBoard::movePull(float seconds) {
    if (!allow_to_move || move_direction == "none") return false;
    kel::SceneObject& tile = *cell(selected_column, selected_row);
    const float step = speed * seconds;
    kel::Vec3 p = tile.position();
    bool arrived = false;
    if (move_direction == "right") arrived = (p.x += step) >= new_pos.x;
    else if (move_direction == "left") arrived = (p.x -= step) <= new_pos.x;
    else if (move_direction == "top") arrived = (p.y += step) >= new_pos.y;
    else if (move_direction == "bottom") arrived = (p.y -= step) <= new_pos.y;
    tile.setPosition(p);
    if (!arrived) return false;

    int tc = selected_column, tr = selected_row;
    if (move_direction == "right") ++tc;
    else if (move_direction == "left") --tc;
    else if (move_direction == "top") --tr;
    else ++tr;
    allow_to_move = false;
    move_direction = "none";
    tile.setPosition(new_pos);
    kel::SceneObject* empty = cell(tc, tr);
    cell(selected_column, selected_row) = empty;
    empty->setPosition(current_position);
    empty->get<SlidingTile>()->setGridValues(selected_column, selected_row);
    cell(tc, tr) = &tile;
    tile.get<SlidingTile>()->setGridValues(tc, tr);
    return true;
}

bool SlidingBoard::checkForWin() const {
    const int last = rows * columns;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int expected = r * columns + c + 1;
            if (expected < last && tileAt(c, r).getNum() != expected) return false;
        }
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
    for (kel::SceneObject* o : grid_)
        if (auto* tile = o ? o->get<SlidingTile>() : nullptr) tile->leavePlay();
}
