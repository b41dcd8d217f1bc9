/*
 * Holds the rules of the picture swap puzzle as functions that take a board and return the next
 * one: dealt, played, then swapped until it is solved. Boards are passed by value, so a move that
 * is not allowed returns nullopt and leaves the caller's board alone. toJson and
 * pictureSwapBoardFromJson carry a board through a session, and checkPictureSwapSession reads one
 * that way before it prepares GameModel for the play scene.
 */
#include "imagepuzzle/picture_swap_board.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/game_model.h"
#include "core/progress_files.h"
#include "core/session_json.h"
#include "core/sliding_grid.h"

namespace {

// Gives both the dealt arrangement and the pattern isSolved compares with, so the two cannot drift
// apart.
std::vector<int> piecesAtHome(int count) {
    std::vector<int> v(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) v[static_cast<std::size_t>(k)] = k;
    return v;
}

bool isPieceOf(const PictureSwapBoard& board, int piece) {
    return piece >= 0 && piece < static_cast<int>(board.cellOf.size());
}

}  // namespace

PictureSwapBoard dealtPictureSwapBoard(int picture, int size, std::vector<int> order) {
    return PictureSwapBoard{picture, size, piecesAtHome(size * size), kPictureSwapLooks, false, std::move(order)};
}

PictureSwapBoard playedPictureSwapBoard(PictureSwapBoard board) {
    if (board.started) return board;
    std::size_t i = 0;
    // Takes separate pairs: pending {5, 2, 9} exchanges the cells of 5 and 2, and i stops at 2,
    // the place of the unpaired 9.
    for (; i + 1 < board.pending.size(); i += 2) {
        const int a = board.pending[i], b = board.pending[i + 1];
        if (isPieceOf(board, a) && isPieceOf(board, b))
            std::swap(board.cellOf[static_cast<std::size_t>(a)], board.cellOf[static_cast<std::size_t>(b)]);
    }
    // Drops the used pairs only. A full list on 4×4 leaves nothing, while 25 pieces on 5×5 leave
    // one, which is why the JSON reader accepts a single pending piece after play.
    board.pending.erase(board.pending.begin(), board.pending.begin() + static_cast<std::ptrdiff_t>(i));
    board.started = true;
    return board;
}

std::optional<PictureSwapBoard> swappedPieces(PictureSwapBoard board, int pieceA, int pieceB) {
    // The piece check comes last but still before the swap, which uses both numbers as indexes.
    if (!board.started || isSolved(board) || pieceA == pieceB || !isPieceOf(board, pieceA) || !isPieceOf(board, pieceB))
        return std::nullopt;
    std::swap(board.cellOf[static_cast<std::size_t>(pieceA)], board.cellOf[static_cast<std::size_t>(pieceB)]);
    return board;
}

bool isSolved(const PictureSwapBoard& board) { return board.cellOf == piecesAtHome(static_cast<int>(board.cellOf.size())); }

std::optional<PictureSwapBoard> lookedAt(PictureSwapBoard board) {
    if (board.looksLeft <= 0) return std::nullopt;
    --board.looksLeft;
    return board;
}

nlohmann::json toJson(const PictureSwapBoard& board) {
    return {{"picture", board.picture}, {"size", board.size},       {"cells", board.cellOf},
            {"looks", board.looksLeft}, {"started", board.started}, {"pending", board.pending}};
}

std::optional<PictureSwapBoard> pictureSwapBoardFromJson(const nlohmann::json& json) {
    const auto picture = intMember(json, "picture", 0, kPictureSwapPictures - 1);
    const auto size = intMember(json, "size", kPictureSwapMinSize, kPictureSwapMaxSize);
    auto cells = intsMember(json, "cells");
    const auto looks = intMember(json, "looks", 0, kPictureSwapLooks);
    const auto started = boolMember(json, "started");
    auto pending = intsMember(json, "pending");
    if (!picture || !size || !cells || !looks || !started || !pending) return std::nullopt;
    // The size is already limited to 4 to 7, so n lies between 16 and 49.
    const int n = *size * *size;
    // Each number from 0 to n - 1 has to occur once; this also fixes the length of cells to the
    // size.
    if (!isPermutationFrom(*cells, 0, n)) return std::nullopt;
    PictureSwapBoard board{*picture, *size, std::move(*cells), *looks, *started, std::move(*pending)};
    if (!board.started) {
        // An unstarted board must look as it was dealt, or play would mix an arrangement that is
        // already mixed.
        if (!isPermutationFrom(board.pending, 0, n) || !isSolved(board)) return std::nullopt;
    } else if (board.pending.size() > 1 || isSolved(board) ||
               (board.pending.size() == 1 && !isPieceOf(board, board.pending[0]))) {
        return std::nullopt;
    }
    return board;
}

// Returns the reason for a refusal, or an empty string when the session may open. GameModel is
// written only after both checks, so a refused session leaves it unchanged.
std::string checkPictureSwapSession(kel::Engine& engine, const nlohmann::json& json) {
    const auto board = pictureSwapBoardFromJson(json);
    if (!board || !playCountFromJson(json)) return "its picture board is not a whole 4×4 to 7×7 board in play";
    // The level counts unlocked pictures while the index starts at 0, so picture 3 needs level 4.
    if (board->picture + 1 > peekProgressLevel(engine, ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY))
        return "its picture is not unlocked in " + std::string(ProgressFiles::IMAGE_FILE);
    GameModel::image_puzzle_grid_size(board->size);
    GameModel::image_puzzle_selected_image_index(board->picture);
    auto data = std::make_shared<UserData>();
    data->imgage_puzzle_level(
        playableLevel(loadProgressLevel(engine, ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY)));
    GameModel::userData(std::move(data));
    return {};
}
