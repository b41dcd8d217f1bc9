#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kel {
class Engine;
}

// The picture swap puzzle as a value: which picture, cut into size × size pieces; the
// cell each piece stands in (piece k belongs in cell k, numbered from the bottom row
// up, each row from the left); the looks at the picture left; whether play has been
// pressed; and the pieces that play still exchanges in neighbouring pairs.
struct PictureSwapBoard {
    int picture = 0;
    int size = 4;
    std::vector<int> cellOf;
    int looksLeft = 3;
    bool started = false;
    std::vector<int> pending;
    friend bool operator==(const PictureSwapBoard&, const PictureSwapBoard&) = default;
};

inline constexpr int kPictureSwapMinSize = 4;
inline constexpr int kPictureSwapMaxSize = 7;
inline constexpr int kPictureSwapPictures = 12;
inline constexpr int kPictureSwapLooks = 3;

// Every piece in its own cell, before play; `order` lists the pieces play exchanges.
PictureSwapBoard dealtPictureSwapBoard(int picture, int size, std::vector<int> order);
// Play: the pending pieces exchange cells two by two (a last odd one stays). A started
// board stays as it is.
PictureSwapBoard playedPictureSwapBoard(PictureSwapBoard board);
// The board once the two pieces exchanged their cells: only after play, before the
// win, and for two different pieces of the board.
std::optional<PictureSwapBoard> swappedPieces(PictureSwapBoard board, int pieceA, int pieceB);
// Every piece in its own cell.
bool isSolved(const PictureSwapBoard& board);
// One look at the picture used, when one is left.
std::optional<PictureSwapBoard> lookedAt(PictureSwapBoard board);

// {"picture","size","cells","looks","started","pending"}.
nlohmann::json toJson(const PictureSwapBoard& board);
// The board in `json` when it is a whole one that can still be played: one of the
// twelve pictures, 4×4 to 7×7, every cell taken once, 0 … 3 looks, before play every
// piece at home with every piece pending, after play at most one pending and not solved.
std::optional<PictureSwapBoard> pictureSwapBoardFromJson(const nlohmann::json& json);

// Lets a session open the picture play scene: the board must be whole and its picture
// unlocked by the progress file; GameModel then gets the grid size, the picture and
// the progress record as the select scene sets them.
std::string checkPictureSwapSession(kel::Engine& engine, const nlohmann::json& board);
