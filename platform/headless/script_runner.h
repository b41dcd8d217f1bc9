#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/touch_tracker.h"
#include "platform/engine/viewport.h"
#include "platform/headless/script.h"

namespace kel {

// Plays a headless script against the engine: fixed frames of 1/60 s, fingers as the
// script says, the inspector line on the trace, screenshots through `shoot`.
// Script points are pixels of the window, which shows the engine's screen through
// a Viewport (the same screen on a portrait window). `restart` ends the engine as a
// killed process would end and runs the first frame of a new one from `restarter`.
class ScriptRunner {
public:
    using Shooter = std::function<void(const std::string& file)>;
    // Drops the running engine (writing nothing) and returns a new one, which goes on
    // counting frames from `frame`.
    using Restarter = std::function<Engine&(long frame)>;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    ScriptRunner(Engine& engine, PixelSize window, Shooter shoot, Restarter restarter = {});

    void frame(float seconds = kFrameSeconds);
    // Runs one line; returns an error message for a line that cannot run, else "".
    std::string run(const ScriptCommand& command);
    // Runs every line; returns 0, or 2 after writing the first bad line's message to `err`.
    int runAll(const std::vector<ScriptLine>& lines, std::ostream& err);

private:
    Viewport viewport() const;
    Vec2 toWindow(Vec2 at, bool world) const;
    void fingerDown(int finger, Vec2 windowPoint);
    void fingerMove(int finger, Vec2 windowPoint);

    void restart();

    Engine* engine_;
    PixelSize window_;
    Shooter shoot_;
    Restarter restarter_;
    TouchTracker fingers_;
    bool backPressed_ = false;
    static constexpr int kFinger = 0;
    static constexpr int kSecondFinger = 1;
};

}  // namespace kel
