#include "platform/sdl/row_stretch.h"

#include <algorithm>

namespace kel {

namespace {

constexpr int kWeightBits = 7;
constexpr int kOne = 1 << kWeightBits;

// One target row: each channel of the source rows `top` and `bottom` (`top` again for a
// row alone), from source column `fromColumn` on, weighed down by the row's step into
// `blend`, then across by each column's, in 16 bits and then 32, and shifted back as
// `rounding` says (a constant, so that the loops are compiled for it). Past the right
// edge SDL weighs the last pair with the last pixel at full weight.
template <LinearRounding rounding>
void weighRow(const Uint8* top, const Uint8* bottom, const LinearStep& row, const std::vector<LinearStep>& columns,
              int sourceWidth, int fromColumn, std::vector<std::uint16_t>& blend, Uint8* out) {
    const int down = row.alone ? 0 : row.weight, up = kOne - down;
    constexpr int downShift = rounding == LinearRounding::EachWay ? kWeightBits : 0;
    constexpr int acrossShift = 2 * kWeightBits - downShift;
    std::uint16_t* weighed = blend.data();
    for (std::size_t i = 0, n = blend.size(); i < n; ++i)
        weighed[i] = static_cast<std::uint16_t>((top[i] * up + bottom[i] * down) >> downShift);
    const int lastPair = sourceWidth - 2;
    for (const LinearStep& c : columns) {
        const int x = c.alone && c.first > 0 ? lastPair : c.first;
        const int right = c.alone ? (c.first > 0 ? kOne : 0) : c.weight, left = kOne - right;
        const std::uint16_t* at = weighed + 4 * (x - fromColumn);
        for (int k = 0; k < 4; ++k) out[k] = static_cast<Uint8>((at[k] * left + at[4 + k] * right) >> acrossShift);
        out += 4;
    }
}

}  // namespace

// SDL's placement: target pixel i samples the source at the fixed-point position
// x0 + i·step (16 fraction bits), step = (source << 16) / target, x0 the position of
// the first target pixel's centre rounded as SDL rounds it, less half a pixel. Before
// the first source pixel the first one is taken alone; past the last but one, the last.
std::vector<LinearStep> linearSteps(int source, int target) {
    const int step = (source << 16) / target;
    const std::int64_t half = std::int64_t{1} << 15;
    int position = static_cast<int>((static_cast<std::int64_t>(step) * half + 0x8000) >> 16) - (1 << 15);
    std::vector<LinearStep> out(static_cast<std::size_t>(target));
    for (LinearStep& s : out) {
        const auto fixed = static_cast<std::uint32_t>(position);
        if (position < 0) {
            s = {0, 0, true};
        } else if (static_cast<int>(fixed >> 16) > source - 2) {
            s = {source - 1, 0, true};
        } else {
            s = {static_cast<int>(fixed >> 16), static_cast<int>((fixed >> (16 - kWeightBits)) & (kOne - 1)), false};
        }
        position += step;
    }
    return out;
}

RowStretch::RowStretch(int sourceWidth, int sourceHeight, SDL_Surface* target)
    : width_(sourceWidth),
      target_(target),
      columns_(linearSteps(sourceWidth, target->w)),
      rowFirst_(linearSteps(sourceHeight, target->h)),
      blend_(static_cast<std::size_t>(sourceWidth) * 4) {}

void RowStretch::add(const Uint32* row) {
    rows_[received_ % 2] = row;
    ++received_;
    while (!done()) {
        const LinearStep& s = rowFirst_[static_cast<std::size_t>(written_)];
        if ((s.alone ? s.first : s.first + 1) >= received_) break;
        writeRow(written_++);
    }
}

// Rounded once, as the desktop's SDL does.
void RowStretch::writeRow(int y) {
    const LinearStep& r = rowFirst_[static_cast<std::size_t>(y)];
    const auto* top = reinterpret_cast<const Uint8*>(rows_[r.first % 2]);
    const auto* bottom = r.alone ? top : reinterpret_cast<const Uint8*>(rows_[(r.first + 1) % 2]);
    auto* out = static_cast<Uint8*>(target_->pixels) + static_cast<std::ptrdiff_t>(y) * target_->pitch;
    weighRow<LinearRounding::Once>(top, bottom, r, columns_, width_, 0, blend_, out);
}

PartStretch::PartStretch(int sourceWidth, int sourceHeight, int w, int h, const SDL_Rect& block,
                         LinearRounding rounding)
    : sourceWidth_(sourceWidth), rounding_(rounding) {
    const std::vector<LinearStep> columns = linearSteps(sourceWidth, w), rows = linearSteps(sourceHeight, h);
    columns_.assign(columns.begin() + block.x, columns.begin() + block.x + block.w);
    rows_.assign(rows.begin() + block.y, rows.begin() + block.y + block.h);
    // A column reads its pair (the last pair past the right edge); a row its first, and
    // the next unless alone.
    int left = sourceWidth, right = 0, top = sourceHeight, bottom = 0;
    for (const LinearStep& c : columns_) {
        const int x = c.alone && c.first > 0 ? sourceWidth - 2 : c.first;
        left = std::min(left, x);
        right = std::max(right, x + 1);
    }
    for (const LinearStep& r : rows_) {
        top = std::min(top, r.first);
        bottom = std::max(bottom, r.alone ? r.first : r.first + 1);
    }
    needed_ = block.w > 0 && block.h > 0 ? SDL_Rect{left, top, right - left + 1, bottom - top + 1} : SDL_Rect{0, 0, 0, 0};
    blend_.resize(static_cast<std::size_t>(std::max(needed_.w, 0)) * 4);
}

// As RowStretch::writeRow, over the needed columns only.
void PartStretch::write(const Uint32* from, int fromPitch, Uint32* out, int outPitch) {
    for (const LinearStep& r : rows_) {
        const auto* top = reinterpret_cast<const Uint8*>(from + static_cast<std::ptrdiff_t>(r.first - needed_.y) * fromPitch);
        const auto* bottom = r.alone ? top : top + static_cast<std::ptrdiff_t>(fromPitch) * 4;
        auto* line = reinterpret_cast<Uint8*>(out);
        if (rounding_ == LinearRounding::EachWay)
            weighRow<LinearRounding::EachWay>(top, bottom, r, columns_, sourceWidth_, needed_.x, blend_, line);
        else
            weighRow<LinearRounding::Once>(top, bottom, r, columns_, sourceWidth_, needed_.x, blend_, line);
        out += outPitch;
    }
}

}  // namespace kel
