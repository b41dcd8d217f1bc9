#pragma once
#include "platform/engine/sprite.h"

// A new texture holding the w × h block of `picture` whose lower-left corner is (x, y),
// committed, and a sprite over all of it with its pivot at the lower-left corner.
kel::SpriteRef cutPicturePiece(const kel::Texture& picture, int x, int y, int w, int h);
