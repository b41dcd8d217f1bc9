#pragma once
#include <map>
#include <optional>
#include <string>

// A board's bests: the fewest moves and the shortest time (whole seconds), each
// kept on its own; empty until the first win.
struct Best {
    std::optional<int> moves;
    std::optional<int> seconds;
    friend bool operator==(const Best&, const Best&) = default;
};

// Which figures of a win are new bests.
struct NewBest {
    bool moves = false;
    bool seconds = false;
    bool any() const { return moves || seconds; }
};

// Takes a win's figures into `best`: each figure replaces its best when there is
// none yet or when it is lower; an equal figure is no new best.
NewBest takeResult(Best& best, int moves, int seconds);

// Every board's bests by board key.
using BestTable = std::map<std::string, Best>;

// The key of a board: "puzzle15/4", "numim/5"; a picture's board adds its index
// before the size: "imagepuzzle/3/6".
std::string boardKey(const std::string& game, int size);
std::string boardKey(const std::string& game, int picture, int size);

// The bests of a board; empty when it has none.
Best bestOf(const BestTable& table, const std::string& key);
