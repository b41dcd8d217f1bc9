/*
 * Keeps a numbered sliding board together with its animal, its looks and the order list used for
 * mixing. A board is dealt solved, mixed once by playedNumImBoard and then open to slides until it
 * is won; the JSON functions save and check this state.
 */
#include "numim/num_im_board.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/session_json.h"
#include "numim/exchange_plan.h"

NumImBoard dealtNumImBoard(int size, int animal, std::vector<int> order) {
    return NumImBoard{solvedGrid(size), animal, false, kNumImLooks, std::move(order)};
}

NumImBoard playedNumImBoard(NumImBoard board) {
    if (board.started) return board;
    // Each exchange needs a next entry, so the list length less one is the upper limit; an empty
    // list gives -1 and the loop does not run.
    const int swaps = std::min(exchangeCount(board.grid.size), static_cast<int>(board.order.size()) - 1);
    // The pairs overlap: entries 0 and 1, then 1 and 2, and so on. On 3×3 six exchanges reach the
    // first seven of eight entries.
    for (int i = 0; i < swaps; ++i)
        exchangeNumbers(board.grid, board.order[static_cast<std::size_t>(i)], board.order[static_cast<std::size_t>(i) + 1]);
    board.started = true;
    return board;
}

bool acceptsSlides(const NumImBoard& board) { return board.started && !isWon(board); }

// A dealt board is solved as well, so without the started test it would count as won before play.
bool isWon(const NumImBoard& board) { return board.started && isSolved(board.grid); }

std::optional<NumImBoard> lookedAt(NumImBoard board) {
    if (board.looksLeft <= 0) return std::nullopt;
    --board.looksLeft;
    return board;
}

nlohmann::json toJson(const NumImBoard& board) {
    // The grid's members and the ones added here share one object, which the reader hands to
    // slidingGridFromJson whole.
    nlohmann::json out = toJson(board.grid);
    out["animal"] = board.animal;
    out["started"] = board.started;
    out["looks"] = board.looksLeft;
    out["order"] = board.order;
    return out;
}

std::optional<NumImBoard> numImBoardFromJson(const nlohmann::json& json) {
    auto grid = slidingGridFromJson(json, kNumImMinSize, kNumImMaxSize);
    const auto animal = intMember(json, "animal", 0, kNumImAnimals - 1);
    const auto started = boolMember(json, "started");
    const auto looks = intMember(json, "looks", 0, kNumImLooks);
    auto order = intsMember(json, "order");
    if (!grid || !animal || !started || !looks || !order) return std::nullopt;
    const int n = grid->size;
    // The order lists tile numbers from 1, without the empty cell: 1 to 8 on 3×3.
    if (!isPermutationFrom(*order, 1, n * n - 1)) return std::nullopt;
    if (!*started && *grid != solvedGrid(n)) return std::nullopt;
    return NumImBoard{std::move(*grid), *animal, *started, *looks, std::move(*order)};
}
