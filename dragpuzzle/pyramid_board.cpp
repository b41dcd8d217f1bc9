/*
 * Plays the game on a plain board value. An item stays in its row for good; taking it sets its
 * picked flag, and flying and line hold places that itemAt turns back into items. A move goes
 * through canPick, takeItem and landItem in that order, with at most one item in flight, while
 * isLost and isWon are worked out afresh from the board each time.
 */
#include "dragpuzzle/pyramid_board.h"

#include <algorithm>
#include <stdexcept>

PyramidBoard freshBoard(int level, const std::vector<int>& rowSizes,
                        const std::array<std::vector<int>, kPyramidCount>& typesInOrder) {
    PyramidBoard board;
    board.level = level;
    board.pyramids.reserve(typesInOrder.size());
    for (const std::vector<int>& types : typesInOrder) {
        PyramidRows& pyramid = board.pyramids.emplace_back();
        pyramid.rows.reserve(rowSizes.size());
        std::size_t j = 0;
        for (int n : rowSizes) {
            auto& row = pyramid.rows.emplace_back();
            row.reserve(static_cast<std::size_t>(std::max(n, 0)));
            for (int k = 0; k < n; ++k) row.push_back({types.at(j++), false});
        }
        // Too few types already threw out_of_range from at(); this catches types left over.
        if (j != types.size()) throw std::invalid_argument("the types do not fill the rows");
    }
    return board;
}

const BoardItem& itemAt(const PyramidBoard& board, ItemPlace place) {
    return board.pyramids.at(static_cast<std::size_t>(place.pyramid))
        .rows.at(static_cast<std::size_t>(place.row))
        .at(static_cast<std::size_t>(place.index));
}

int itemsLeftInActiveRow(const PyramidRows& pyramid) {
    if (pyramid.activeRow >= static_cast<int>(pyramid.rows.size())) return 0;
    int left = 0;
    for (const BoardItem& item : pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)]) left += !item.picked;
    return left;
}

int itemsNotLanded(const PyramidBoard& board) {
    int count = board.flying ? 1 : 0;
    // Rows above activeRow are fully taken, so counting starts there; an emptied pyramid starts at
    // rows.size() and adds nothing.
    for (const PyramidRows& pyramid : board.pyramids)
        for (std::size_t r = static_cast<std::size_t>(pyramid.activeRow); r < pyramid.rows.size(); ++r)
            for (const BoardItem& item : pyramid.rows[r]) count += !item.picked;
    return count;
}

int slotsTaken(const PyramidBoard& board) { return static_cast<int>(board.line.size()) + (board.flying ? 1 : 0); }

// Looks at the line after any clearing: a seventh item that completes a three leaves four, and the
// game goes on.
bool isLost(const PyramidBoard& board) { return static_cast<int>(board.line.size()) >= kLineSlots; }

bool isWon(const PyramidBoard& board) {
    // The last take empties its pyramid before the item lands, so a win has to wait for the
    // landing, which may still fill the line.
    if (board.flying || isLost(board)) return false;
    bool anyItem = false;
    for (const PyramidRows& pyramid : board.pyramids) {
        if (pyramid.activeRow < static_cast<int>(pyramid.rows.size())) return false;
        anyItem = anyItem || !pyramid.rows.empty();
    }
    // A board without rows, as a plan for level 0 gives, is not a win.
    return anyItem;
}

bool isTouchable(const PyramidBoard& board, ItemPlace place) {
    if (place.pyramid < 0 || place.pyramid >= static_cast<int>(board.pyramids.size())) return false;
    const PyramidRows& pyramid = board.pyramids[static_cast<std::size_t>(place.pyramid)];
    // An emptied pyramid has activeRow equal to rows.size(), so a place naming that row passes the
    // first test and needs the second before rows is indexed.
    if (place.row != pyramid.activeRow || place.row >= static_cast<int>(pyramid.rows.size())) return false;
    const auto& row = pyramid.rows[static_cast<std::size_t>(place.row)];
    return place.index >= 0 && place.index < static_cast<int>(row.size()) &&
           !row[static_cast<std::size_t>(place.index)].picked;
}

std::vector<ItemPlace> touchableItems(const PyramidBoard& board) {
    std::vector<ItemPlace> out;
    for (std::size_t p = 0; p < board.pyramids.size(); ++p) {
        const PyramidRows& pyramid = board.pyramids[p];
        if (pyramid.activeRow >= static_cast<int>(pyramid.rows.size())) continue;
        const auto& row = pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)];
        for (std::size_t k = 0; k < row.size(); ++k)
            if (!row[k].picked) out.push_back({static_cast<int>(p), pyramid.activeRow, static_cast<int>(k)});
    }
    return out;
}

bool canPick(const PyramidBoard& board, ItemPlace place) {
    return !board.flying && !isLost(board) && !isWon(board) && isTouchable(board, place);
}

bool takeItem(PyramidBoard& board, ItemPlace place) {
    if (!canPick(board, place)) return false;
    PyramidRows& pyramid = board.pyramids[static_cast<std::size_t>(place.pyramid)];
    pyramid.rows[static_cast<std::size_t>(place.row)][static_cast<std::size_t>(place.index)].picked = true;
    // One step is enough because the next row is still whole; this relies on no row being built
    // empty.
    if (itemsLeftInActiveRow(pyramid) == 0) ++pyramid.activeRow;
    board.flying = place;
    return true;
}

std::optional<int> landItem(PyramidBoard& board) {
    if (!board.flying) return std::nullopt;
    board.line.push_back(*board.flying);
    board.flying.reset();
    // Before this landing the line never held three equal neighbours, so a run is the last three.
    const std::size_t n = board.line.size();
    if (n < 3) return std::nullopt;
    const int type = itemAt(board, board.line[n - 1]).type;
    if (itemAt(board, board.line[n - 2]).type != type || itemAt(board, board.line[n - 3]).type != type)
        return std::nullopt;
    // Drops the places only; the items keep picked set, which is how they count as cleared. With
    // types 2, 0, 0 and a landing 0, n is 4 and one place stays.
    board.line.resize(n - 3);
    return type;
}

bool pick(PyramidBoard& board, ItemPlace place) {
    if (!takeItem(board, place)) return false;
    landItem(board);
    return true;
}
