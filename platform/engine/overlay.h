#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/input.h"

namespace kel {

struct DrawItem;

// Something the platform shows over every scene (the ads): it sees each frame's input
// first and may take it, and it is drawn after the scene.
class Overlay {
public:
    virtual ~Overlay() = default;
    // Called at the start of every frame; returning true keeps the input from the scene.
    virtual bool frame(const FrameInput& input, const Camera& camera, float deltaTime) = 0;
    virtual void draw(std::vector<DrawItem>& items, const Camera& camera) const = 0;
    // Seconds of frame time until the overlay changes by itself (a timer runs out);
    // infinity while it only waits for input.
    virtual double secondsUntilDue() const = 0;
    // Adds what it shows now to the inspector's "overlays": one object per part, with
    // its "name", its "bounds" and, for a part that takes touches, its "hit" area (all
    // in world units, as the objects' are).
    virtual void describe(nlohmann::ordered_json& parts, const Camera& camera) const = 0;
};

}  // namespace kel
