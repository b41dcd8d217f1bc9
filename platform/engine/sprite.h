#pragma once
#include <memory>
#include <string>

#include "platform/engine/geometry.h"
#include "platform/engine/texture.h"

namespace kel {

// A rectangle of a texture drawn at `pixelsPerUnit` texture pixels per world unit.
// The pivot is given in fractions of the rectangle (0, 0 lower-left; 0.5, 0.5 centre)
// and is the point that sits at the object's position.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The asset name, or "generated:WxH" for sprites made at run time.
    std::string name() const;

    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f});
};

using SpriteRef = std::shared_ptr<const Sprite>;

}  // namespace kel
