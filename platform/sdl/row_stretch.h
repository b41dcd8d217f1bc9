#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kel {

// Scales a 32-bit picture that arrives one row at a time, top first, into a target
// surface of another size, with the results of SDL_SoftStretchLinear on the whole
// picture (its 7-bit weights, its edge rows and columns, rounding only at the end),
// while holding only the two source rows a target row is made from. The picture is at
// least 2 × 2 pixels.
class RowStretch {
public:
    RowStretch(int sourceWidth, int sourceHeight, SDL_Surface* target);
    // The next source row (sourceWidth pixels); target rows are written as soon as
    // their source rows are in. The row is read where it is: it must stay there until
    // the next one is added.
    void add(const Uint32* row);
    // The last row added is now at `row` (the same pixels), where it is read from on.
    void lastRowMoved(const Uint32* row) { rows_[(received_ + 1) % 2] = row; }
    // Every target row is written.
    bool done() const { return written_ == static_cast<int>(rowFirst_.size()); }

private:
    struct Step {
        int first;   // the first of the two source pixels (or rows) weighed
        int weight;  // of the second, out of 128
        bool alone;  // past an edge: the first alone
    };
    static std::vector<Step> steps(int source, int target);
    void writeRow(int y);

    int width_;
    SDL_Surface* target_;
    std::vector<Step> columns_;
    std::vector<Step> rowFirst_;
    const Uint32* rows_[2] = {nullptr, nullptr};  // the last two source rows, by row number modulo 2
    std::vector<std::uint16_t> blend_;           // a target row's channels weighed down the rows
    int received_ = 0;
    int written_ = 0;
};

}  // namespace kel
