#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/touch_tracker.h"
#include "platform/headless/script.h"

namespace kel {

// Plays a headless script against the engine: fixed frames of 1/60 s, fingers as the
// script says, the inspector line on the trace, screenshots through `shoot`.
class ScriptRunner {
public:
    using Shooter = std::function<void(const std::string& file)>;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    ScriptRunner(Engine& engine, Shooter shoot);

    void frame();
    // Runs one line; returns an error message for a line that cannot run, else "".
    std::string run(const ScriptCommand& command);
    // Runs every line; returns 0, or 2 after writing the first bad line's message to `err`.
    int runAll(const std::vector<ScriptLine>& lines, std::ostream& err);

private:
    Vec2 toScreen(Vec2 at, bool world) const;

    Engine& engine_;
    Shooter shoot_;
    TouchTracker fingers_;
    static constexpr int kFinger = 0;
    static constexpr int kSecondFinger = 1;
};

}  // namespace kel
