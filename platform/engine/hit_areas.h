#pragma once
#include <vector>

#include "platform/engine/geometry.h"

namespace kel {

// The areas in which touches reach their targets. Each target's art (what its
// collider covers) is grown around its centre to at least `minSide` wide and high;
// where two grown areas would overlap, a line between the two arts splits them and
// each keeps its own side. The line runs across the direction in which the arts lie
// apart, halfway between their centres but never through either art; arts that
// overlap each other are split halfway between their centres. So no two areas
// overlap (they may share an edge), and each holds all of its art unless arts overlap.
// A grown area that would reach beyond the screen is moved back onto it (a corner
// button's area lies beside its art towards the middle). Areas come back in the order
// of the arts.
std::vector<Bounds> hitAreas(const std::vector<Bounds>& arts, float minSide, const Bounds& screen);

// Whether the point lies in the area, edges included.
inline bool holds(const Bounds& area, Vec2 p) {
    return p.x >= area.minX && p.x <= area.maxX && p.y >= area.minY && p.y <= area.maxY;
}

}  // namespace kel
