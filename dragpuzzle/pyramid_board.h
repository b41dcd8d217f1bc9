#pragma once
#include <array>
#include <optional>
#include <vector>

// The pyramid puzzle's board as a plain value, with its rules. The scene draws it and
// turns a touch into one rule call.

inline constexpr int kPyramidCount = 4;
inline constexpr int kLineSlots = 7;
// The pyramids' names, in the order in which they are built and stored on the board.
inline constexpr std::array<const char*, kPyramidCount> kPyramidNames = {"top_left", "top_right", "bottom_left",
                                                                         "bottom_right"};

struct BoardItem {
    int type = 0;
    bool picked = false;  // taken from its pyramid: in flight, on the line or cleared
    bool operator==(const BoardItem&) const = default;
};

// An item's seat: its pyramid, its row and its place on the row's ring.
struct ItemPlace {
    int pyramid = 0, row = 0, index = 0;
    bool operator==(const ItemPlace&) const = default;
};

struct PyramidRows {
    std::vector<std::vector<BoardItem>> rows;  // row 0 on top
    int activeRow = 0;                         // the topmost row with an item left; rows.size() once none is
    bool operator==(const PyramidRows&) const = default;
};

struct PyramidBoard {
    int level = 0;                      // the level being played (it may be above the highest one built)
    std::vector<PyramidRows> pyramids;  // kPyramidCount of them, in kPyramidNames order
    std::vector<ItemPlace> line;        // the items standing on the line; line[i] stands on slot i
    std::optional<ItemPlace> flying;    // taken and not yet landed
    bool operator==(const PyramidBoard&) const = default;
};

// A board at the start of a game: each pyramid's types in reading order (row by row,
// each row around its ring), laid into rows of the given sizes.
PyramidBoard freshBoard(int level, const std::vector<int>& rowSizes,
                        const std::array<std::vector<int>, kPyramidCount>& typesInOrder);

const BoardItem& itemAt(const PyramidBoard& board, ItemPlace place);
// Items of a pyramid's active row not yet taken; 0 for an emptied pyramid.
int itemsLeftInActiveRow(const PyramidRows& pyramid);
// Items still in their pyramids or in flight.
int itemsNotLanded(const PyramidBoard& board);
// Slots taken: the items on the line and the one on its way there.
int slotsTaken(const PyramidBoard& board);

bool isLost(const PyramidBoard& board);  // a landing filled the seventh slot
bool isWon(const PyramidBoard& board);   // every item has landed and the line is not full

// Whether the item is in its pyramid's active row and still there.
bool isTouchable(const PyramidBoard& board, ItemPlace place);
std::vector<ItemPlace> touchableItems(const PyramidBoard& board);
// A touchable item may be taken while nothing flies and the game goes on.
bool canPick(const PyramidBoard& board, ItemPlace place);

// Takes the item from its pyramid (emptying a row activates the next) and sends it on
// its way to the next free slot. False, with the board unchanged, when it may not be taken.
bool takeItem(PyramidBoard& board, ItemPlace place);
// The flying item lands on its slot; three equal neighbours at the end of the line leave
// it. Returns the type cleared, or nothing. Does nothing when nothing flies.
std::optional<int> landItem(PyramidBoard& board);
// A whole move: take the item and land it. False, with the board unchanged, when it may
// not be taken.
bool pick(PyramidBoard& board, ItemPlace place);
