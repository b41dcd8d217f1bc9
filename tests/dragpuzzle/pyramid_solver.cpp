/*
 * Searches depth first for a won game, keeping its own stack of steps instead of recursing. For
 * each position choices() lists the picks worth trying, apply() plays one on the active rows, the
 * taken bits and the line, and undo() puts them back when the branch is used up. A hash of each
 * position goes into seen_, so one reached again by another order of picks is dropped. The board
 * itself is only read; undo() restores just what its own step changed, so steps must be undone
 * newest first.
 */
#include "tests/dragpuzzle/pyramid_solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace {

struct LineItem {
    int type;
    ItemPlace place;
};

// A pick and what it takes to undo it.
struct Step {
    std::vector<ItemPlace> choices;  // the picks still to try from the position before it
    ItemPlace place;
    // The pyramid's active row and taken bits as they were before the pick; finishing a row
    // overwrites both.
    int activeRow = 0;
    std::uint8_t taken = 0;
    bool cleared = false;
    // The two items that left the line with the pick, the earlier one first; they mean something
    // only when cleared is true.
    std::array<LineItem, 2> clearedBelow{};
};

class Search {
public:
    // Takes up a game at any point, with rows partly picked and items on the line. The board is
    // kept by reference and must outlive the search.
    explicit Search(const PyramidBoard& board) : board_(board) {
        for (std::size_t p = 0; p < board.pyramids.size(); ++p) {
            const PyramidRows& pyramid = board.pyramids[p];
            active_[p] = pyramid.activeRow;
            // A finished pyramid has no active row to read, so its taken bits stay 0.
            if (pyramid.activeRow < static_cast<int>(pyramid.rows.size()))
                for (std::size_t k = 0; k < pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)].size(); ++k)
                    if (pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)][k].picked) taken_[p] |= 1u << k;
        }
        for (const ItemPlace& place : board.line) line_.push_back({itemAt(board, place).type, place});
    }

    // An empty list means the board was won already. No value means either that there is no won
    // game or that the limit was reached; the caller cannot tell which.
    std::optional<std::vector<ItemPlace>> run(std::size_t maxPositions) {
        if (won()) return std::vector<ItemPlace>{};
        std::vector<Step> path;
        // The pyramid number -1 tells undo() that no pick led here.
        path.push_back({choices(), {-1, 0, 0}, 0, 0, false, {}});  // the starting position
        seen_.insert(key());
        while (!path.empty()) {
            Step& top = path.back();
            if (top.choices.empty()) {
                undo(top);
                path.pop_back();
                continue;
            }
            // Copied out, because the push_back below may move the steps and leave top dangling.
            const ItemPlace place = top.choices.back();
            top.choices.pop_back();
            Step step = apply(place);
            // The line is measured after any run has cleared, so a pick that completes a run is
            // fine on a nearly full line. A full line is refused before the insert and so does not
            // count towards maxPositions.
            if (static_cast<int>(line_.size()) >= kLineSlots || !seen_.insert(key()).second) {
                undo(step);
                continue;
            }
            if (seen_.size() > maxPositions) return std::nullopt;
            path.push_back(std::move(step));
            if (won()) {
                std::vector<ItemPlace> picks;
                // Starts at 1 because path[0] is the starting position, not a pick.
                for (std::size_t i = 1; i < path.size(); ++i) picks.push_back(path[i].place);
                return picks;
            }
            path.back().choices = choices();
        }
        return std::nullopt;
    }

private:
    const std::vector<BoardItem>* activeRow(std::size_t p) const {
        const auto& rows = board_.pyramids[p].rows;
        return active_[p] < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(active_[p])] : nullptr;
    }

    // Won means that every row is used up; items left on the line do not matter.
    bool won() const {
        for (std::size_t p = 0; p < board_.pyramids.size(); ++p)
            if (activeRow(p)) return false;
        return true;
    }

    // One item of each type from each active row, the most promising last (tried first).
    std::vector<ItemPlace> choices() const {
        // No type is -1, so with an empty line the bonus for matching its end goes to nobody.
        const int top = line_.empty() ? -1 : line_.back().type;
        std::array<int, kItemTypes> inSight{};
        std::vector<ItemPlace> out;
        for (std::size_t p = 0; p < board_.pyramids.size(); ++p) {
            const auto* row = activeRow(p);
            if (!row) continue;
            std::uint32_t typesSeen = 0;
            for (std::size_t k = 0; k < row->size(); ++k) {
                const int type = (*row)[k].type;
                if (taken_[p] >> k & 1u) continue;
                // Counted before repeats are skipped, so three items of a type in one row add
                // three here but give one choice.
                ++inSight[static_cast<std::size_t>(type)];
                if (typesSeen >> type & 1u) continue;
                typesSeen |= 1u << type;
                out.push_back({static_cast<int>(p), active_[p], static_cast<int>(k)});
            }
        }
        auto score = [&](const ItemPlace& place) {
            const int type = itemAt(board_, place).type;
            // Matching the end of the line outweighs the count: with type 3 at the end, a 3 with
            // two in sight scores 102 and a 5 with four in sight scores 4, so the 3 is tried
            // first.
            return (type == top ? 100 : 0) + inSight[static_cast<std::size_t>(type)];
        };
        std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) { return score(a) < score(b); });
        return out;
    }

    Step apply(ItemPlace place) {
        const auto p = static_cast<std::size_t>(place.pyramid);
        Step step{{}, place, active_[p], taken_[p], false, {}};
        taken_[p] |= static_cast<std::uint8_t>(1u << place.index);
        // For a row of three the full mask is (1 << 3) - 1 = 7, so taken bits 101 plus place 1
        // give 111 and the next row opens. The size has to be read before active_ moves on.
        if (taken_[p] == (1u << activeRow(p)->size()) - 1) {
            ++active_[p];
            taken_[p] = 0;
        }
        const int type = itemAt(board_, place).type;
        const std::size_t n = line_.size();
        // With 5, 2, 2 on the line, a further 2 leaves just the 5. The picked item itself never
        // enters the line then, so undo() has only two to put back.
        if (n >= 2 && line_[n - 1].type == type && line_[n - 2].type == type) {
            step.cleared = true;
            step.clearedBelow = {line_[n - 2], line_[n - 1]};
            line_.resize(n - 2);
        } else {
            line_.push_back({type, place});
        }
        return step;
    }

    void undo(const Step& step) {
        if (step.place.pyramid < 0) return;  // the starting position
        const auto p = static_cast<std::size_t>(step.place.pyramid);
        active_[p] = step.activeRow;
        taken_[p] = step.taken;
        if (step.cleared) {
            line_.push_back(step.clearedBelow[0]);
            line_.push_back(step.clearedBelow[1]);
        } else {
            line_.pop_back();
        }
    }
    std::uint64_t key() const {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
        // The row number sits above the byte of taken bits: row 2 with bits 101 gives 2 * 256 + 5
        // = 517.
        for (std::size_t p = 0; p < board_.pyramids.size(); ++p) mix(static_cast<std::uint64_t>(active_[p]) << 8 | taken_[p]);
        mix(0xFFFF);
        for (const LineItem& item : line_) mix(static_cast<std::uint64_t>(item.type));
        return h;
    }

    // Tied to the 32 bits of typesSeen in choices(): types must lie in 0 to 31, and more of them
    // would need a wider mask.
    static constexpr int kItemTypes = 32;
    const PyramidBoard& board_;
    std::array<int, kPyramidCount> active_{};
    // Bit k stands for place k of the active row, so a row can have at most eight places.
    std::array<std::uint8_t, kPyramidCount> taken_{};
    std::vector<LineItem> line_;
    std::unordered_set<std::uint64_t> seen_;
};

}  // namespace

std::optional<std::vector<ItemPlace>> solvePyramids(const PyramidBoard& board, std::size_t maxPositions) {
    // A lost board has to be turned away here, since run() looks at the length of the line only
    // after a pick and could otherwise play on from a full one.
    if (board.flying || isLost(board)) return std::nullopt;
    return Search(board).run(maxPositions);
}
