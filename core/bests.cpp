/*
 * Checks a win's moves and seconds against the kept bests, each on its own, and builds the string
 * keys under which a table holds them.
 */
#include "core/bests.h"

NewBest takeResult(Best& best, int moves, int seconds) {
    NewBest improved;
    if (!best.moves || moves < *best.moves) {
        best.moves = moves;
        improved.moves = true;
    }
    if (!best.seconds || seconds < *best.seconds) {
        best.seconds = seconds;
        improved.seconds = true;
    }
    return improved;
}

std::string boardKey(const std::string& game, int size) { return game + "/" + std::to_string(size); }

std::string boardKey(const std::string& game, int picture, int size) {
    return game + "/" + std::to_string(picture) + "/" + std::to_string(size);
}

// Looks the key up with find, so that asking for an unknown board adds no entry to the table.
Best bestOf(const BestTable& table, const std::string& key) {
    const auto it = table.find(key);
    return it == table.end() ? Best{} : it->second;
}
