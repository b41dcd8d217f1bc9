/*
 * Checks the rules of a board of four pyramids and its JSON form. A move has two steps: takeItem
 * lifts a touchable item out of the active row, and landItem puts it on the line, where three
 * equal neighbours go away. The rule tests play short deals through these steps, or through pick,
 * and compare the line and the end state. The JSON tests mostly share one played board: it must
 * survive saving and loading, and each edit that makes it unreachable must be refused with a
 * reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dragpuzzle/level_plan.h"
#include "dragpuzzle/pyramid_board.h"
#include "dragpuzzle/pyramid_board_json.h"

namespace {

constexpr int A = 0, B = 1, C = 2, D = 3;

// The line keeps the place an item came from, not its type, so a type must stay readable through
// itemAt after the item has been taken.
std::vector<int> lineTypes(const PyramidBoard& board) {
    std::vector<int> types;
    for (const ItemPlace& place : board.line) types.push_back(itemAt(board, place).type);
    return types;
}

// Rows of 3 and 2 in every pyramid; pyramid p holds `types[p]` in reading order.
PyramidBoard smallBoard(const std::array<std::vector<int>, kPyramidCount>& types) {
    // Five types fill one pyramid: {A, A, B, A, C} gives A A B as row 0 and A C as row 1.
    return freshBoard(2, {3, 2}, types);
}

// ---- Moves ----

TEST(PyramidBoardRules, MovesTakeTouchableItemsToTheLineAndClearThreeEqualNeighbours) {
    // The first element spells out its type because std::array wraps a plain array: bare braces
    // there would be read as that inner array.
    const std::array<std::vector<int>, kPyramidCount> deal = {
        std::vector<int>{A, A, B, A, C}, {A, B, B, D, D}, {C, C, D, B, A}, {D, C, B, A, D}};
    struct Move {
        ItemPlace place;
        bool taken;
    };
    // In "A A B B B leaves A A" the last B comes from pyramid 0. It clears its own run only, and
    // as the last item of row 0 it also moves that pyramid's active row to 1.
    const struct {
        const char* name;
        std::vector<Move> moves;
        std::vector<int> line;
        std::array<int, kPyramidCount> activeRows;
        std::vector<int> cleared;  // types cleared, in order
    } cases[] = {
        {"a row below the active one is out of reach", {{{0, 1, 0}, false}, {{0, 0, 3}, false}}, {}, {0, 0, 0, 0}, {}},
        {"three equal neighbours leave the line",
         {{{0, 0, 0}, true}, {{0, 0, 1}, true}, {{1, 0, 0}, true}},
         {},
         {0, 0, 0, 0},
         {A}},
        {"an item is taken once", {{{0, 0, 0}, true}, {{0, 0, 0}, false}}, {A}, {0, 0, 0, 0}, {}},
        {"equal types apart stay: A B A A", {{{0, 0, 0}, true}, {{0, 0, 2}, true}, {{0, 0, 1}, true}, {{1, 0, 0}, true}},
         {A, B, A, A}, {1, 0, 0, 0}, {}},
        {"A A B B B leaves A A",
         {{{0, 0, 0}, true}, {{0, 0, 1}, true}, {{1, 0, 1}, true}, {{1, 0, 2}, true}, {{0, 0, 2}, true}},
         {A, A},
         {1, 0, 0, 0},
         {B}},
        {"emptying a row makes the next one touchable",
         {{{0, 0, 0}, true}, {{0, 0, 1}, true}, {{0, 0, 2}, true}, {{0, 1, 0}, true}},
         {A, A, B, A},
         {1, 0, 0, 0},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PyramidBoard board = smallBoard(deal);
        std::vector<int> cleared;
        for (const Move& m : c.moves) {
            // The copy serves both outcomes: a refused move must leave the board equal to it, and
            // an accepted one must take one slot more than its line held, since an item in flight
            // already counts.
            const PyramidBoard before = board;
            ASSERT_EQ(takeItem(board, m.place), m.taken);
            if (!m.taken) {
                EXPECT_EQ(board, before) << "a refused move changes nothing";
                continue;
            }
            EXPECT_EQ(board.flying, m.place);
            EXPECT_EQ(slotsTaken(board), static_cast<int>(before.line.size()) + 1);
            // The condition asks whether a type came back, not what it is, so clearing A, whose
            // value is 0, is still recorded.
            if (auto type = landItem(board)) cleared.push_back(*type);
            EXPECT_FALSE(board.flying);
        }
        EXPECT_EQ(lineTypes(board), c.line);
        EXPECT_EQ(cleared, c.cleared);
        for (int p = 0; p < kPyramidCount; ++p) EXPECT_EQ(board.pyramids[p].activeRow, c.activeRows[p]) << p;
        EXPECT_FALSE(isWon(board) || isLost(board));
    }
}

// Four pyramids of five make 20 items. Taking one leaves the count at 20; landing it brings the
// count to 19 and lets the next item be taken.
TEST(PyramidBoardRules, NothingIsTakenWhileAnItemFlies) {
    PyramidBoard board = smallBoard({std::vector<int>{A, B, C, D, A}, {A, B, C, D, A}, {A, B, C, D, A}, {A, B, C, D, A}});
    ASSERT_TRUE(takeItem(board, {0, 0, 0}));
    EXPECT_FALSE(canPick(board, {1, 0, 0}));
    EXPECT_FALSE(takeItem(board, {1, 0, 0}));
    EXPECT_EQ(itemsNotLanded(board), 20) << "the flying item has not landed";
    landItem(board);
    EXPECT_EQ(itemsNotLanded(board), 19);
    EXPECT_TRUE(takeItem(board, {1, 0, 0}));
}

// One-row pyramids: the order of picks alone decides the end.
TEST(PyramidBoardRules, AFullLineLosesAndTheLastLandingWins) {
    const std::array<std::vector<int>, kPyramidCount> deal = {std::vector<int>{A, B, C}, {A, B, C}, {D, A, B},
                                                              {C, D, A}};
    // In the second case the line grows to A C D A B B, and the seventh item, a third B, clears
    // before a loss is judged, leaving four. In the last case all twelve items are picked: A, B
    // and C clear in turn and D A D stays, so a win does not need an empty line.
    const struct {
        const char* name;
        std::vector<ItemPlace> moves;
        bool won, lost;
        std::size_t line;
    } cases[] = {
        {"seven without three equal neighbours",
         {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 1}, {1, 0, 0}, {1, 0, 2}, {2, 0, 0}},
         false,
         true,
         7},
        {"the seventh landing makes three: the game goes on",
         {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2}},
         false,
         false,
         4},
        {"every item landed with some left on the line",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {0, 0, 2}, {1, 0, 2}, {3, 0, 0},
          {3, 0, 1}, {3, 0, 2}, {2, 0, 0}},  // … D A D left
         true,
         false,
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PyramidBoard board = freshBoard(1, {3}, deal);
        for (const ItemPlace& place : c.moves) ASSERT_TRUE(pick(board, place));
        EXPECT_EQ(isWon(board), c.won);
        EXPECT_EQ(isLost(board), c.lost);
        EXPECT_EQ(board.line.size(), c.line);
        if (c.won || c.lost) {
            // A lost board can still have touchable items, so the first one is tried to show that
            // the end blocks it; a won board has nothing left in its pyramids.
            EXPECT_TRUE(touchableItems(board).empty() || !canPick(board, touchableItems(board).front()))
                << "nothing is taken after the end";
        }
    }
}

TEST(PyramidBoardRules, ABoardWithoutItemsNeitherWinsNorLoses) {
    // With no items, "everything has landed" would hold trivially; the board must not count that
    // as a win.
    const PyramidBoard board = freshBoard(0, {}, {});
    EXPECT_EQ(board.pyramids.size(), 4u);
    EXPECT_TRUE(touchableItems(board).empty());
    EXPECT_FALSE(isWon(board));
    EXPECT_FALSE(isLost(board));
}

// ---- JSON ----

// A level-3 board after some moves: a cleared three, an emptied row, items on the line.
PyramidBoard playedBoard() {
    std::array<std::vector<int>, kPyramidCount> deal;
    for (auto& types : deal) types = planLevel(3, kItemTemplateCount).itemTypes;  // 0 0 0 1 1 1 2 2 2 3 3 3 0 …
    PyramidBoard board = freshBoard(3, planLevel(3, kItemTemplateCount).rowSizes, deal);
    // The first place names the type so that the list's element type can be deduced. A failed pick
    // is reported with EXPECT because ASSERT returns without a value, which a function returning a
    // board does not allow.
    for (ItemPlace place : {ItemPlace{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}})
        EXPECT_TRUE(pick(board, place));
    return board;
}

TEST(PyramidBoardJson, ABoardComesBackAsItWas) {
    const PyramidBoard board = playedBoard();
    // The first three picks are all type 0 and clear, emptying row 0 of pyramid 0. Then come 1, 0
    // and 1. Confirming this first keeps the round trip from passing on a plainer board.
    ASSERT_EQ(lineTypes(board), (std::vector<int>{1, 0, 1}));
    ASSERT_EQ(board.pyramids[0].activeRow, 1);
    std::string error;
    // Going through dump and parse tests the written text, not just the JSON object in memory.
    const auto back = pyramidBoardFromJson(nlohmann::json::parse(pyramidBoardToJson(board).dump()), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, board);

    PyramidBoard flying = board;
    // This seat holds another 1, so the landed line is 1 0 1 1 and nothing clears.
    ASSERT_TRUE(takeItem(flying, {0, 1, 2}));
    PyramidBoard landed = flying;
    landItem(landed);
    EXPECT_EQ(pyramidBoardFromJson(pyramidBoardToJson(flying)), landed) << "a flight is kept as landed";
}

TEST(PyramidBoardJson, TheHighestLevelFitsInAFewKilobytes) {
    std::array<std::vector<int>, kPyramidCount> deal;
    const LevelPlan plan = planLevel(kMaxBuiltLevel, kItemTemplateCount);
    for (auto& types : deal) types = plan.itemTypes;
    // The level is five above the highest built one but uses that one's rows, so loading must
    // accept the same rows for levels beyond it.
    const PyramidBoard board = freshBoard(kMaxBuiltLevel + 5, plan.rowSizes, deal);
    const std::string text = pyramidBoardToJson(board).dump();
    EXPECT_LT(text.size(), 32u * 1024);
    EXPECT_EQ(pyramidBoardFromJson(nlohmann::json::parse(text)), board);
}

TEST(PyramidBoardJson, BoardsTheGameCouldNotHaveReachedAreRefused) {
    const nlohmann::json good = pyramidBoardToJson(playedBoard());
    // The unedited board has to load, otherwise the refusals below would prove nothing about the
    // edits.
    ASSERT_TRUE(pyramidBoardFromJson(good));
    using Edit = std::function<void(nlohmann::json&)>;
    // Six items have left the pyramids of the good board: three on the line and three cleared.
    // Removing one from the line therefore implies four cleared, which is no multiple of three.
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"not an object", [](auto& j) { j = nlohmann::json::array(); }},
        {"level 0", [](auto& j) { j["level"] = 0; }},
        {"level not a number", [](auto& j) { j["level"] = "3"; }},
        {"level beyond an int", [](auto& j) { j["level"] = 4294967296ull; }},
        {"another level's rows", [](auto& j) { j["level"] = 4; }},
        {"three pyramids", [](auto& j) { j["pyramids"].erase(3); }},
        {"a row too short", [](auto& j) { j["pyramids"][1]["rows"][2].erase(0); }},
        {"a row missing", [](auto& j) { j["pyramids"][1]["rows"].erase(3); }},
        {"a type no template has", [](auto& j) { j["pyramids"][2]["rows"][3][0] = 16; }},
        {"a type as text", [](auto& j) { j["pyramids"][2]["rows"][3][0] = "a"; }},
        {"another collection", [](auto& j) { j["pyramids"][2]["rows"][3][0] = 2; }},
        {"active row past the end", [](auto& j) { j["pyramids"][0]["active_row"] = 5; }},
        {"active row negative", [](auto& j) { j["pyramids"][0]["active_row"] = -1; }},
        {"picked place out of the row", [](auto& j) { j["pyramids"][0]["picked"] = {4}; }},
        {"a place picked twice", [](auto& j) { j["pyramids"][0]["picked"] = {0, 0}; }},
        {"every place of the active row picked", [](auto& j) { j["pyramids"][1]["picked"] = {0, 1, 2}; }},
        {"picked places in an emptied pyramid",
         [](auto& j) {
             // Active row 4 marks an emptied pyramid, which is acceptable by itself; the picked
             // place contradicts it, as no row is left to pick from.
             j["pyramids"][3]["active_row"] = 4;
             j["pyramids"][3]["picked"] = {0};
         }},
        {"a line of eight", [](auto& j) { j["line"] = {{0,1,0}, {0,1,1}, {1,0,0}, {0,0,0}, {0,0,1}, {0,0,2}, {0,1,0}, {0,1,1}}; }},
        {"an item twice on the line", [](auto& j) { j["line"][2] = j["line"][0]; }},
        {"an item on the line still in its pyramid", [](auto& j) { j["line"][2] = {2, 0, 0}; }},
        {"a seat out of range", [](auto& j) { j["line"][2] = {4, 0, 0}; }},
        {"a seat that is no triple", [](auto& j) { j["line"][2] = {0, 1}; }},
        {"three equal neighbours on the line",
         [](auto& j) {
             // All six taken items are put back on the line, so the cleared count is a valid zero
             // and the run of three 0s is what makes the board unreachable.
             j["line"] = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}};
         }},
        {"cleared items that are not a whole three", [](auto& j) { j["line"].erase(2); }},
        {"no line", [](auto& j) { j.erase("line"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy, so changes do not pile up from one case to the next.
        nlohmann::json j = good;
        c.edit(j);
        std::string error;
        // Only the refusal and a non-empty reason are checked, not which rule was named, so an
        // edit may break more than one.
        EXPECT_FALSE(pyramidBoardFromJson(j, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
