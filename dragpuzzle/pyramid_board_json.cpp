/*
 * Turns a board into JSON and back, rebuilding on the way in what the JSON leaves out. Writing
 * lands a flying item on a copy first, so a board that is read never has one in flight. Reading
 * derives the level's plan, checks each pyramid against it, then checks the line against the
 * pyramids, and last compares picked items with those on the line. Each stage indexes with values
 * that the stage before has bounded, so their order matters.
 */
#include "dragpuzzle/pyramid_board_json.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "dragpuzzle/level_plan.h"

namespace {

// Reads a stored board. Each step returns nothing once a check fails; the first failed
// check's text is the error.
class BoardReader {
public:
    const std::string& error() const { return error_; }

    std::optional<PyramidBoard> board(const nlohmann::json& value) {
        PyramidBoard board;
        const auto level = integer(member(value, "level"), "the level", 1, std::numeric_limits<int>::max());
        if (!level) return std::nullopt;
        board.level = *level;
        // The plan stops at kMaxBuiltLevel while board.level keeps the stored number: a level 50
        // board must have the rows and types of level 35.
        const LevelPlan plan = planLevel(board.level, kItemTemplateCount);
        const nlohmann::json* pyramids = array(member(value, "pyramids"), "pyramids");
        if (!pyramids || !require(pyramids->size() == static_cast<std::size_t>(kPyramidCount), "there are not four pyramids"))
            return std::nullopt;
        for (std::size_t p = 0; p < pyramids->size(); ++p) {
            auto pyramid = readPyramid((*pyramids)[p], plan, std::string("pyramid ") + kPyramidNames[p]);
            if (!pyramid) return std::nullopt;
            board.pyramids.push_back(std::move(*pyramid));
        }
        auto line = readLine(member(value, "line"), board);
        if (!line) return std::nullopt;
        board.line = std::move(*line);

        // Items leave the line only three of a kind at a time.
        std::map<int, int> cleared;
        for (const PyramidRows& pyramid : board.pyramids)
            for (const auto& row : pyramid.rows)
                for (const BoardItem& item : row) cleared[item.type] += item.picked;
        for (const ItemPlace& place : board.line) --cleared[itemAt(board, place).type];
        // Picked items less those on the line are the cleared ones. Four picked of a type with one
        // on the line leave 3, which passes; five with one leave 4, which does not. No count goes
        // negative, because readLine accepts a seat once and only for a picked item.
        for (const auto& [type, count] : cleared)
            if (!require(count % 3 == 0, "cleared items are not whole threes")) return std::nullopt;
        return board;
    }

private:
    std::string error_;

    // Writes the text on failure alone; callers return at once, so no later check replaces it.
    bool require(bool ok, const std::string& what) {
        if (!ok) error_ = what;
        return ok;
    }

    const nlohmann::json* member(const nlohmann::json& object, const char* key) {
        if (!require(object.is_object(), std::string("not an object where \"") + key + "\" belongs")) return nullptr;
        const auto found = object.find(key);
        if (!require(found != object.end(), std::string("no \"") + key + "\"")) return nullptr;
        // Points into the caller's JSON, which must outlive the pointer.
        return &*found;
    }

    // Nothing for a value that an earlier step did not find.
    std::optional<int> integer(const nlohmann::json* value, const std::string& what, long long low, long long high) {
        // The null test runs before require, so the message member left about a missing key is
        // kept.
        if (!value || !require(value->is_number_integer(), what + " is not an integer")) return std::nullopt;
        long long n = 0;
        // Parsed JSON keeps non-negative integers as unsigned. They are compared as unsigned
        // first, because 18446744073709551615 cast to long long would become -1 and be judged as
        // that.
        if (value->is_number_unsigned()) {
            const auto u = value->get<unsigned long long>();
            if (!require(u <= static_cast<unsigned long long>(high), what + " is out of range")) return std::nullopt;
            n = static_cast<long long>(u);
        } else {
            n = value->get<long long>();
        }
        if (!require(n >= low && n <= high, what + " is out of range")) return std::nullopt;
        return static_cast<int>(n);
    }

    const nlohmann::json* array(const nlohmann::json* value, const std::string& what) {
        if (!value || !require(value->is_array(), what + " is not an array")) return nullptr;
        return value;
    }

    std::optional<PyramidRows> readPyramid(const nlohmann::json& value, const LevelPlan& plan, const std::string& what) {
        PyramidRows pyramid;
        const nlohmann::json* rows = array(member(value, "rows"), what + " rows");
        if (!rows || !require(rows->size() == plan.rowSizes.size(), what + " has the wrong number of rows"))
            return std::nullopt;
        std::vector<int> types;
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const nlohmann::json* row = array(&(*rows)[r], what + " row");
            if (!row || !require(static_cast<int>(row->size()) == plan.rowSizes[r], what + " has a row of the wrong size"))
                return std::nullopt;
            auto& items = pyramid.rows.emplace_back();
            for (const auto& type : *row) {
                const auto t = integer(&type, what + " type", 0, kItemTemplateCount - 1);
                if (!t) return std::nullopt;
                items.push_back({*t, false});
                types.push_back(*t);
            }
        }
        // A deal may put the types in any order, so both lists are sorted and compared as
        // collections; level 2 needs three each of 0, 1 and 2.
        std::vector<int> collection = plan.itemTypes;
        std::sort(collection.begin(), collection.end());
        std::sort(types.begin(), types.end());
        if (!require(types == collection, what + " does not hold the level's collection")) return std::nullopt;

        const int rowCount = static_cast<int>(pyramid.rows.size());
        const auto activeRow = integer(member(value, "active_row"), what + " active row", 0, rowCount);
        if (!activeRow) return std::nullopt;
        pyramid.activeRow = *activeRow;
        // The JSON does not list the picks above the active row. They are set again here because
        // the line check and the count of cleared items read the flags.
        for (int r = 0; r < pyramid.activeRow; ++r)
            for (BoardItem& item : pyramid.rows[static_cast<std::size_t>(r)]) item.picked = true;
        const nlohmann::json* picked = array(member(value, "picked"), what + " picked");
        if (!picked) return std::nullopt;
        // An active row equal to rowCount marks an emptied pyramid. It must return here, as there
        // is no row at activeRow to refer to below.
        if (pyramid.activeRow == rowCount) {
            if (!require(picked->empty(), what + " is empty and has picked places")) return std::nullopt;
            return pyramid;
        }
        auto& active = pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)];
        for (const auto& place : *picked) {
            const auto k = integer(&place, what + " picked place", 0, static_cast<long long>(active.size()) - 1);
            if (!k) return std::nullopt;
            BoardItem& item = active[static_cast<std::size_t>(*k)];
            if (!require(!item.picked, what + " has a place picked twice")) return std::nullopt;
            item.picked = true;
        }
        // takeItem moves activeRow on with a row's last item, so play never leaves such a row;
        // nothing in it could be touched and the rows below would stay closed.
        if (!require(itemsLeftInActiveRow(pyramid) > 0, what + " has an active row with nothing left")) return std::nullopt;
        return pyramid;
    }

    std::optional<std::vector<ItemPlace>> readLine(const nlohmann::json* value, const PyramidBoard& board) {
        const nlohmann::json* line = array(value, "line");
        if (!line || !require(line->size() <= static_cast<std::size_t>(kLineSlots), "the line is longer than seven"))
            return std::nullopt;
        std::vector<ItemPlace> places;
        std::vector<int> types;
        for (const auto& seat : *line) {
            if (!require(seat.is_array() && seat.size() == 3, "a line seat is not [pyramid, row, place]")) return std::nullopt;
            ItemPlace place;
            // Each number bounds the next: the pyramid gives the row limit, the row gives the
            // place limit, and itemAt then finds the item.
            const auto pyramidIndex = integer(&seat[0], "a line seat's pyramid", 0, kPyramidCount - 1);
            if (!pyramidIndex) return std::nullopt;
            place.pyramid = *pyramidIndex;
            const PyramidRows& pyramid = board.pyramids[static_cast<std::size_t>(place.pyramid)];
            const auto row = integer(&seat[1], "a line seat's row", 0, static_cast<long long>(pyramid.rows.size()) - 1);
            if (!row) return std::nullopt;
            place.row = *row;
            const auto& items = pyramid.rows[static_cast<std::size_t>(place.row)];
            const auto index = integer(&seat[2], "a line seat's place", 0, static_cast<long long>(items.size()) - 1);
            if (!index) return std::nullopt;
            place.index = *index;
            if (!require(itemAt(board, place).picked, "the line holds an item that was not taken") ||
                !require(std::find(places.begin(), places.end(), place) == places.end(), "the line holds an item twice"))
                return std::nullopt;
            places.push_back(place);
            types.push_back(itemAt(board, place).type);
        }
        // landItem looks at the last three places alone and relies on no earlier run being there.
        if (!require(findRunOfThree(types) < 0, "the line holds three equal neighbours")) return std::nullopt;
        return places;
    }
};

}  // namespace

nlohmann::json pyramidBoardToJson(const PyramidBoard& board) {
    PyramidBoard landed = board;
    // Lands on the copy, so the board in play keeps its flying item. The line stored is one longer
    // or, if a three is completed, two shorter; with nothing in flight it is unchanged.
    landItem(landed);
    nlohmann::json pyramids = nlohmann::json::array();
    for (const PyramidRows& pyramid : landed.pyramids) {
        nlohmann::json rows = nlohmann::json::array(), picked = nlohmann::json::array();
        for (std::size_t r = 0; r < pyramid.rows.size(); ++r) {
            nlohmann::json types = nlohmann::json::array();
            for (std::size_t k = 0; k < pyramid.rows[r].size(); ++k) {
                types.push_back(pyramid.rows[r][k].type);
                // Rows above the active one are implied as taken and rows below have no picks. For
                // an emptied pyramid no r equals activeRow, so the list stays empty.
                if (static_cast<int>(r) == pyramid.activeRow && pyramid.rows[r][k].picked) picked.push_back(k);
            }
            rows.push_back(std::move(types));
        }
        pyramids.push_back({{"rows", std::move(rows)}, {"active_row", pyramid.activeRow}, {"picked", std::move(picked)}});
    }
    nlohmann::json line = nlohmann::json::array();
    // Three numbers in braces become a JSON array; pairs that begin with a string, as above,
    // become an object.
    for (const ItemPlace& place : landed.line) line.push_back({place.pyramid, place.row, place.index});
    return {{"level", landed.level}, {"pyramids", std::move(pyramids)}, {"line", std::move(line)}};
}

std::optional<PyramidBoard> pyramidBoardFromJson(const nlohmann::json& value, std::string* error) {
    BoardReader reader;
    auto board = reader.board(value);
    // On success the caller's string is left as it was.
    if (!board && error) *error = reader.error();
    return board;
}
