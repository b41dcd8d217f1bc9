// pyramid_solve: reads a pyramid board in its JSON form on standard input and prints a
// winning game as a JSON array of seats [pyramid, row, place]; exit 1 with a message
// when the board is not one or has no winning game.
#include <iostream>

#include <nlohmann/json.hpp>

#include "dragpuzzle/pyramid_board_json.h"
#include "tests/dragpuzzle/pyramid_solver.h"

int main() {
    const nlohmann::json value = nlohmann::json::parse(std::cin, nullptr, false);
    std::string error;
    const auto board = pyramidBoardFromJson(value, &error);
    if (!board) {
        std::cerr << "pyramid_solve: " << (value.is_discarded() ? "not JSON" : error) << "\n";
        return 1;
    }
    const auto picks = solvePyramids(*board);
    if (!picks) {
        std::cerr << "pyramid_solve: no winning game found\n";
        return 1;
    }
    nlohmann::json out = nlohmann::json::array();
    for (const ItemPlace& place : *picks) out.push_back({place.pyramid, place.row, place.index});
    std::cout << out.dump() << "\n";
}
