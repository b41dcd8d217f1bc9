#pragma once
#include "core/sliding_tile.h"

// A numbered wooden tile of the sliding number puzzle, or its empty cell.
class PullScript : public kel::Cloneable<PullScript, SlidingTile> {
public:
    PullScript() : Cloneable("Pull") {}
};
