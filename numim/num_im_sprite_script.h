#pragma once
#include "core/sliding_tile.h"

// A tile of the number-picture puzzle (its picture piece is a child), or its empty cell.
class NumImSpriteScript : public kel::Cloneable<NumImSpriteScript, SlidingTile> {
public:
    NumImSpriteScript() : Cloneable("NumImSprite") {}
};
