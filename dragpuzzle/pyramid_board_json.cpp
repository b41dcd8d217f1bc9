#include "dragpuzzle/pyramid_board_json.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "dragpuzzle/level_plan.h"

namespace {

// A reading error; caught at the top and turned into the error text.
struct Bad : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void require(bool ok, const std::string& what) {
    if (!ok) throw Bad(what);
}

const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    require(object.is_object(), std::string("not an object where \"") + key + "\" belongs");
    const auto found = object.find(key);
    require(found != object.end(), std::string("no \"") + key + "\"");
    return *found;
}

int integer(const nlohmann::json& value, const std::string& what, long long low, long long high) {
    require(value.is_number_integer(), what + " is not an integer");
    long long n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<unsigned long long>();
        require(u <= static_cast<unsigned long long>(high), what + " is out of range");
        n = static_cast<long long>(u);
    } else {
        n = value.get<long long>();
    }
    require(n >= low && n <= high, what + " is out of range");
    return static_cast<int>(n);
}

const nlohmann::json& array(const nlohmann::json& value, const std::string& what) {
    require(value.is_array(), what + " is not an array");
    return value;
}

PyramidRows readPyramid(const nlohmann::json& value, const LevelPlan& plan, const std::string& what) {
    PyramidRows pyramid;
    const auto& rows = array(member(value, "rows"), what + " rows");
    require(rows.size() == plan.rowSizes.size(), what + " has the wrong number of rows");
    std::vector<int> types;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& row = array(rows[r], what + " row");
        require(static_cast<int>(row.size()) == plan.rowSizes[r], what + " has a row of the wrong size");
        auto& items = pyramid.rows.emplace_back();
        for (const auto& type : row) {
            items.push_back({integer(type, what + " type", 0, kItemTemplateCount - 1), false});
            types.push_back(items.back().type);
        }
    }
    std::vector<int> collection = plan.itemTypes;
    std::sort(collection.begin(), collection.end());
    std::sort(types.begin(), types.end());
    require(types == collection, what + " does not hold the level's collection");

    const int rowCount = static_cast<int>(pyramid.rows.size());
    pyramid.activeRow = integer(member(value, "active_row"), what + " active row", 0, rowCount);
    for (int r = 0; r < pyramid.activeRow; ++r)
        for (BoardItem& item : pyramid.rows[static_cast<std::size_t>(r)]) item.picked = true;
    const auto& picked = array(member(value, "picked"), what + " picked");
    if (pyramid.activeRow == rowCount) {
        require(picked.empty(), what + " is empty and has picked places");
        return pyramid;
    }
    auto& active = pyramid.rows[static_cast<std::size_t>(pyramid.activeRow)];
    for (const auto& place : picked) {
        BoardItem& item = active[static_cast<std::size_t>(
            integer(place, what + " picked place", 0, static_cast<long long>(active.size()) - 1))];
        require(!item.picked, what + " has a place picked twice");
        item.picked = true;
    }
    require(itemsLeftInActiveRow(pyramid) > 0, what + " has an active row with nothing left");
    return pyramid;
}

std::vector<ItemPlace> readLine(const nlohmann::json& value, const PyramidBoard& board) {
    const auto& line = array(value, "line");
    require(line.size() <= static_cast<std::size_t>(kLineSlots), "the line is longer than seven");
    std::vector<ItemPlace> places;
    std::vector<int> types;
    for (const auto& seat : line) {
        require(seat.is_array() && seat.size() == 3, "a line seat is not [pyramid, row, place]");
        ItemPlace place;
        place.pyramid = integer(seat[0], "a line seat's pyramid", 0, kPyramidCount - 1);
        const PyramidRows& pyramid = board.pyramids[static_cast<std::size_t>(place.pyramid)];
        place.row = integer(seat[1], "a line seat's row", 0, static_cast<long long>(pyramid.rows.size()) - 1);
        const auto& row = pyramid.rows[static_cast<std::size_t>(place.row)];
        place.index = integer(seat[2], "a line seat's place", 0, static_cast<long long>(row.size()) - 1);
        require(itemAt(board, place).picked, "the line holds an item that was not taken");
        require(std::find(places.begin(), places.end(), place) == places.end(), "the line holds an item twice");
        places.push_back(place);
        types.push_back(itemAt(board, place).type);
    }
    require(findRunOfThree(types) < 0, "the line holds three equal neighbours");
    return places;
}

PyramidBoard readBoard(const nlohmann::json& value) {
    PyramidBoard board;
    board.level = integer(member(value, "level"), "the level", 1, std::numeric_limits<int>::max());
    const LevelPlan plan = planLevel(board.level, kItemTemplateCount);
    const auto& pyramids = array(member(value, "pyramids"), "pyramids");
    require(pyramids.size() == static_cast<std::size_t>(kPyramidCount), "there are not four pyramids");
    for (std::size_t p = 0; p < pyramids.size(); ++p)
        board.pyramids.push_back(readPyramid(pyramids[p], plan, std::string("pyramid ") + kPyramidNames[p]));
    board.line = readLine(member(value, "line"), board);

    // Items leave the line only three of a kind at a time.
    std::map<int, int> cleared;
    for (const PyramidRows& pyramid : board.pyramids)
        for (const auto& row : pyramid.rows)
            for (const BoardItem& item : row) cleared[item.type] += item.picked;
    for (const ItemPlace& place : board.line) --cleared[itemAt(board, place).type];
    for (const auto& [type, count] : cleared) require(count % 3 == 0, "cleared items are not whole threes");
    return board;
}

}  // namespace

nlohmann::json pyramidBoardToJson(const PyramidBoard& board) {
    PyramidBoard landed = board;
    landItem(landed);
    nlohmann::json pyramids = nlohmann::json::array();
    for (const PyramidRows& pyramid : landed.pyramids) {
        nlohmann::json rows = nlohmann::json::array(), picked = nlohmann::json::array();
        for (std::size_t r = 0; r < pyramid.rows.size(); ++r) {
            nlohmann::json types = nlohmann::json::array();
            for (std::size_t k = 0; k < pyramid.rows[r].size(); ++k) {
                types.push_back(pyramid.rows[r][k].type);
                if (static_cast<int>(r) == pyramid.activeRow && pyramid.rows[r][k].picked) picked.push_back(k);
            }
            rows.push_back(std::move(types));
        }
        pyramids.push_back({{"rows", std::move(rows)}, {"active_row", pyramid.activeRow}, {"picked", std::move(picked)}});
    }
    nlohmann::json line = nlohmann::json::array();
    for (const ItemPlace& place : landed.line) line.push_back({place.pyramid, place.row, place.index});
    return {{"level", landed.level}, {"pyramids", std::move(pyramids)}, {"line", std::move(line)}};
}

std::optional<PyramidBoard> pyramidBoardFromJson(const nlohmann::json& value, std::string* error) {
    try {
        return readBoard(value);
    } catch (const Bad& bad) {
        if (error) *error = bad.what();
        return std::nullopt;
    }
}
