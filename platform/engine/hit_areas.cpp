/*
 * Builds one area per art, then visits the pairs whose areas overlap and cuts each pair apart
 * along x or y. Growing looks at one art at a time; only the pair loop compares neighbours. Cuts
 * change the areas in place, so a later pair sees what earlier cuts left, while the sweep itself
 * runs on an untouched copy.
 */
#include "platform/engine/hit_areas.h"

#include <algorithm>
#include <numeric>

namespace kel {

namespace {

// Moves [lo, hi] by the least that puts it inside [min, max], if it fits there.
void keepWithin(float& lo, float& hi, float min, float max) {
    if (hi - lo > max - min) return;
    // The far end moves first, because the shift is measured from the old near end: [-5, 15] in
    // [0, 100] becomes [0, 20].
    if (lo < min) hi += min - lo, lo = min;
    if (hi > max) lo -= hi - max, hi = max;
}

Bounds grown(const Bounds& art, float minSide, const Bounds& screen) {
    Bounds b = art;
    if (b.width() < minSide) {
        const float c = (art.minX + art.maxX) / 2;
        b.minX = c - minSide / 2;
        b.maxX = c + minSide / 2;
    }
    if (b.height() < minSide) {
        const float c = (art.minY + art.maxY) / 2;
        b.minY = c - minSide / 2;
        b.maxY = c + minSide / 2;
    }
    // Only a side that has grown is moved. The range is widened to take in the art, so art lying
    // partly off screen stays covered: art -10..10 grown to -20..20 on a screen 0..100 ends at
    // -10..30.
    if (b.width() > art.width()) keepWithin(b.minX, b.maxX, std::min(screen.minX, art.minX), std::max(screen.maxX, art.maxX));
    if (b.height() > art.height()) keepWithin(b.minY, b.maxY, std::min(screen.minY, art.minY), std::max(screen.maxY, art.maxY));
    return b;
}

bool overlap(const Bounds& a, const Bounds& b) {
    // Strict comparisons, so areas that only share an edge, as a split leaves them, do not count
    // as overlapping.
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Splits the areas of arts a and b along one axis: `lo` and `hi` pick that axis's
// minimum and maximum of a Bounds.
void split(const Bounds& artA, const Bounds& artB, Bounds& a, Bounds& b, float Bounds::*lo, float Bounds::*hi) {
    const bool aFirst = artA.*lo + artA.*hi <= artB.*lo + artB.*hi;
    const Bounds& firstArt = aFirst ? artA : artB;
    const Bounds& secondArt = aFirst ? artB : artA;
    Bounds& first = aFirst ? a : b;
    Bounds& second = aFirst ? b : a;
    // A quarter of the four edges' sum is the midpoint between the two centres. For arts 0..10 and
    // 20..60 that is 22.5, inside the second art, so the clamp pulls it back to 20.
    float line = (firstArt.*lo + firstArt.*hi + secondArt.*lo + secondArt.*hi) / 4;
    if (firstArt.*hi <= secondArt.*lo) line = std::clamp(line, firstArt.*hi, secondArt.*lo);
    // min and max can only shrink an area, so a cut never undoes an earlier one.
    first.*hi = std::min(first.*hi, line);
    second.*lo = std::max(second.*lo, line);
}

}  // namespace

std::vector<Bounds> hitAreas(const std::vector<Bounds>& arts, float minSide, const Bounds& screen) {
    std::vector<Bounds> areas;
    areas.reserve(arts.size());
    for (const Bounds& art : arts) areas.push_back(grown(art, minSide, screen));

    // Pairs whose grown areas overlap, found by sweeping along x.
    std::vector<std::size_t> byLeft(arts.size());
    std::iota(byLeft.begin(), byLeft.end(), std::size_t{0});
    std::sort(byLeft.begin(), byLeft.end(), [&](std::size_t i, std::size_t j) { return areas[i].minX < areas[j].minX; });
    // A cut can raise an area's minX, which would break the sorted order the early stop relies on;
    // the sweep therefore reads this copy.
    const std::vector<Bounds> start = areas;
    for (std::size_t n = 0; n < byLeft.size(); ++n) {
        const std::size_t i = byLeft[n];
        for (std::size_t m = n + 1; m < byLeft.size() && start[byLeft[m]].minX < start[i].maxX; ++m) {
            const std::size_t j = byLeft[m];
            // An earlier cut may already have separated this pair.
            if (!overlap(areas[i], areas[j])) continue;
            const Bounds& ai = arts[i];
            const Bounds& aj = arts[j];
            // Distance between the arts on each axis, negative where they overlap on it: 0..10 and
            // 14..20 give 4.
            const float gapX = std::max(aj.minX - ai.maxX, ai.minX - aj.maxX);
            const float gapY = std::max(aj.minY - ai.maxY, ai.minY - aj.maxY);
            bool acrossX;
            if (gapX >= 0 || gapY >= 0) {
                // The wider gap is at least 0 here, so the line can pass between the arts on that
                // axis.
                acrossX = gapX >= gapY;
            } else {
                // Arts that overlap on both axes are cut where their centres lie further apart; a
                // tie goes to x.
                const float dx = (ai.minX + ai.maxX) - (aj.minX + aj.maxX);
                const float dy = (ai.minY + ai.maxY) - (aj.minY + aj.maxY);
                acrossX = std::abs(dx) >= std::abs(dy);
            }
            if (acrossX) split(ai, aj, areas[i], areas[j], &Bounds::minX, &Bounds::maxX);
            else split(ai, aj, areas[i], areas[j], &Bounds::minY, &Bounds::maxY);
        }
    }
    return areas;
}

}  // namespace kel
