/*
 * Plays parsed script commands against an engine. runAll() passes them one by one to run(), whose
 * visitor records touches in fingers_ and the back key in backPressed_; frame() then collects that
 * input and steps the engine with it. Touch points are window pixels until fingerDown() and
 * fingerMove() map them to the frame. A command reports a problem as a string, empty on success,
 * and the first problem ends the run.
 */
#include "platform/headless/script_runner.h"

#include <cmath>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/inspector.h"

namespace kel {

namespace {

// Touches, keys and app switches: what an app in the background cannot be given.
bool reachesTheApp(const ScriptCommand& command) {
    return std::visit(
        [](const auto& c) {
            using C = std::decay_t<decltype(c)>;
            // Names the exceptions, so a command type added to the variant counts as reaching the
            // app until it is listed here.
            return !std::is_same_v<C, FramesCommand> && !std::is_same_v<C, SecondsCommand> &&
                   !std::is_same_v<C, ShotCommand> && !std::is_same_v<C, DumpCommand> &&
                   !std::is_same_v<C, ResumeCommand> && !std::is_same_v<C, RestartCommand>;
        },
        command);
}

}  // namespace

// The engine is held by pointer because restart() switches to another one.
ScriptRunner::ScriptRunner(Engine& engine, PixelSize window, Shooter shoot, Restarter restarter)
    : engine_(&engine), window_(window), shoot_(std::move(shoot)), restarter_(std::move(restarter)) {}

// The new engine's first frame, in which its first scene starts, takes the number of
// the old engine's last and no game time: the lines that follow run in the frames, and
// at the game times, they would have had without the restart.
void ScriptRunner::restart() {
    // The count and the trace event both need the old engine, so they come before the switch. With
    // a count of 100 the restarter is given 99, which leaves number 100 to the frame run below.
    const long last = engine_->frameCount();
    engine_->trace().event("restart");
    engine_ = &restarter_(last - 1);
    // A finger still held or a key still waiting must not carry over into the new engine.
    fingers_ = TouchTracker{};
    backPressed_ = false;
    frame(0);
}

void ScriptRunner::frame(float seconds) {
    FrameInput input = fingers_.nextFrame();
    // Reading the flag also clears it, so one key press reaches one frame.
    input.back = std::exchange(backPressed_, false);
    engine_->step(std::move(input), seconds);
}

Viewport ScriptRunner::viewport() const {
    // Built anew on each call, so it follows the current engine's screen size, also after a
    // restart.
    return Viewport(window_, {engine_->screenWidth(), engine_->screenHeight()});
}

Vec2 ScriptRunner::toWindow(Vec2 at, bool world) const {
    // World points go through the camera to frame pixels and on to window pixels, so that
    // fingerDown() can treat them like any other point, including the test for bars.
    return world ? viewport().toWindow(engine_->camera().worldToScreen(at)) : at;
}

void ScriptRunner::fingerDown(int finger, Vec2 windowPoint) {
    const Viewport view = viewport();
    // A finger on a bar is still tracked as held: a later move or up is accepted, though the game
    // sees no touch.
    if (view.onFrame(windowPoint)) fingers_.fingerDown(finger, view.toFrame(windowPoint));
    else fingers_.fingerDownOutside(finger);
}

void ScriptRunner::fingerMove(int finger, Vec2 windowPoint) {
    // No test for bars here: a drag may leave the frame, and its position then lies outside the
    // frame's range, for instance below zero.
    fingers_.fingerMove(finger, viewport().toFrame(windowPoint));
}

std::string ScriptRunner::run(const ScriptCommand& command) {
    // Pause counts as reaching the app, so a second pause is refused here as well.
    if (engine_->paused() && reachesTheApp(command)) return "the app is in the background (resume first)";
    // std::visit needs an overload for each command type, so a new one does not compile until it
    // is handled here.
    struct Visitor {
        ScriptRunner& r;
        std::string operator()(const TapCommand& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingerDown(kFinger, r.toWindow(c.at, c.world));
            r.frame();
            // The lift is requested only after the first frame, so the tap takes two: Began, then
            // Ended.
            r.fingers_.fingerUp(kFinger);
            r.frame();
            return {};
        }
        std::string operator()(const DownCommand& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingerDown(kFinger, r.toWindow(c.at, c.world));
            r.frame();
            return {};
        }
        std::string operator()(const MoveCommand& c) {
            if (!r.fingers_.anyDown()) return "no finger is down";
            r.fingerMove(kFinger, r.toWindow(c.at, c.world));
            r.frame();
            return {};
        }
        std::string operator()(const UpCommand&) {
            if (!r.fingers_.anyDown()) return "no finger is down";
            r.fingers_.fingerUp(kFinger);
            r.frame();
            return {};
        }
        // Takes window pixels only, as the command has no world form. Both fingers come down
        // before the same frame, and the first one added leads the pointer unless it lies on a
        // bar.
        std::string operator()(const Tap2Command& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingerDown(kFinger, c.first);
            r.fingerDown(kSecondFinger, c.second);
            r.frame();
            r.fingers_.fingerUp(kFinger);
            r.fingers_.fingerUp(kSecondFinger);
            r.frame();
            return {};
        }
        std::string operator()(const FramesCommand& c) {
            // A finger held by an earlier down stays down through these frames and is reported as
            // Stationary.
            for (long i = 0; i < c.count; ++i) r.frame();
            return {};
        }
        std::string operator()(const SecondsCommand& c) {
            // Rounds up to whole frames. The small subtraction absorbs floating-point error: a
            // quotient of 3.0000001 gives 3 frames, while 3.5 gives 4.
            const long frames = static_cast<long>(std::ceil(c.seconds / kFrameSeconds - 1e-6));
            for (long i = 0; i < frames; ++i) r.frame();
            return {};
        }
        std::string operator()(const ShotCommand& c) {
            r.shoot_(c.file);
            return {};
        }
        std::string operator()(const DumpCommand&) {
            r.engine_->trace().line(inspect(*r.engine_));
            return {};
        }
        std::string operator()(const BackKeyCommand&) {
            r.backPressed_ = true;
            r.frame();
            return {};
        }
        // In the background no frame runs: `frames` and `seconds` only count on.
        std::string operator()(const PauseCommand&) {
            // The up command is refused in the background, so a finger held now could not be
            // lifted until the app resumes.
            if (r.fingers_.anyDown()) return "a finger is down";
            r.engine_->pause();
            return {};
        }
        std::string operator()(const RestartCommand&) {
            // Refused before restart() writes its trace event or drops any input.
            if (!r.restarter_) return "this run cannot restart";
            r.restart();
            return {};
        }
        std::string operator()(const ResumeCommand&) {
            // run() lets resume through in either state, so the state is checked here.
            if (!r.engine_->paused()) return "the app is not in the background";
            r.engine_->resume();
            return {};
        }
    };
    return std::visit(Visitor{*this}, command);
}

int ScriptRunner::runAll(const std::vector<ScriptLine>& lines, std::ostream& err) {
    for (const ScriptLine& line : lines) {
        // Errors surface only when their line is reached; the commands before it have already run.
        // The error text carries its own line number, unlike the problems reported below.
        if (!line.error.empty()) {
            err << "kelvoro: bad script " << line.error << '\n';
            return 2;
        }
        if (!line.command) continue;
        const std::string problem = run(*line.command);
        if (!problem.empty()) {
            err << "kelvoro: bad script line " << line.number << ": " << problem << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace kel
