#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kel {

// Where SDL_SoftStretchLinear takes each target pixel (or row) from, scaling `source`
// pixels to `target`: the first of the two source pixels weighed, the second's weight
// out of 128, and whether it lies past an edge (the first alone).
struct LinearStep {
    int first;
    int weight;
    bool alone;
};
std::vector<LinearStep> linearSteps(int source, int target);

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
    void writeRow(int y);

    int width_;
    SDL_Surface* target_;
    std::vector<LinearStep> columns_;
    std::vector<LinearStep> rowFirst_;
    const Uint32* rows_[2] = {nullptr, nullptr};  // the last two source rows, by row number modulo 2
    std::vector<std::uint16_t> blend_;           // a target row's channels weighed down the rows
    int received_ = 0;
    int written_ = 0;
};

// How SDL_SoftStretchLinear rounds what it weighs: its SSE2 code (the desktop's SDL on
// x86-64) once, after weighing down the rows and across; its plain C code (the page's
// SDL: WebAssembly has no SSE2) after each of the two.
enum class LinearRounding { Once, EachWay };
#ifdef __EMSCRIPTEN__
constexpr LinearRounding kSdlLinearRounding = LinearRounding::EachWay;
#else
constexpr LinearRounding kSdlLinearRounding = LinearRounding::Once;
#endif

// One block of the scaling of a picture (or of a part of one) to w × h, made from the
// source pixels that block needs alone, with the same results as SDL_SoftStretchLinear
// scaling the whole and the block then cut out of it. The source is at least 2 × 2.
class PartStretch {
public:
    // `block`: target pixels, within w × h.
    PartStretch(int sourceWidth, int sourceHeight, int w, int h, const SDL_Rect& block,
                LinearRounding rounding = kSdlLinearRounding);
    // The source pixels the block is made from, within the source.
    const SDL_Rect& sourceNeeded() const { return needed_; }
    // Writes the block into `out` (block.w × block.h pixels, rows `outPitch` pixels
    // apart) from `from`, the sourceNeeded() pixels, rows `fromPitch` pixels apart.
    void write(const Uint32* from, int fromPitch, Uint32* out, int outPitch);

private:
    int sourceWidth_;
    LinearRounding rounding_;
    std::vector<LinearStep> columns_, rows_;
    SDL_Rect needed_;
    std::vector<std::uint16_t> blend_;
};

}  // namespace kel
