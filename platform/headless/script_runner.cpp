#include "platform/headless/script_runner.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/inspector.h"

namespace kel {

ScriptRunner::ScriptRunner(Engine& engine, Shooter shoot) : engine_(engine), shoot_(std::move(shoot)) {}

void ScriptRunner::frame() { engine_.step(fingers_.nextFrame(), kFrameSeconds); }

Vec2 ScriptRunner::toScreen(Vec2 at, bool world) const {
    return world ? engine_.camera().worldToScreen(at) : at;
}

std::string ScriptRunner::run(const ScriptCommand& command) {
    struct Visitor {
        ScriptRunner& r;
        std::string operator()(const TapCommand& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingers_.fingerDown(kFinger, r.toScreen(c.at, c.world));
            r.frame();
            r.fingers_.fingerUp(kFinger);
            r.frame();
            return {};
        }
        std::string operator()(const DownCommand& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingers_.fingerDown(kFinger, r.toScreen(c.at, c.world));
            r.frame();
            return {};
        }
        std::string operator()(const MoveCommand& c) {
            if (!r.fingers_.anyDown()) return "no finger is down";
            r.fingers_.fingerMove(kFinger, r.toScreen(c.at, c.world));
            r.frame();
            return {};
        }
        std::string operator()(const UpCommand&) {
            if (!r.fingers_.anyDown()) return "no finger is down";
            r.fingers_.fingerUp(kFinger);
            r.frame();
            return {};
        }
        std::string operator()(const Tap2Command& c) {
            if (r.fingers_.anyDown()) return "a finger is already down";
            r.fingers_.fingerDown(kFinger, c.first);
            r.fingers_.fingerDown(kSecondFinger, c.second);
            r.frame();
            r.fingers_.fingerUp(kFinger);
            r.fingers_.fingerUp(kSecondFinger);
            r.frame();
            return {};
        }
        std::string operator()(const FramesCommand& c) {
            for (long i = 0; i < c.count; ++i) r.frame();
            return {};
        }
        std::string operator()(const SecondsCommand& c) {
            const long frames = static_cast<long>(std::ceil(c.seconds / kFrameSeconds - 1e-6));
            for (long i = 0; i < frames; ++i) r.frame();
            return {};
        }
        std::string operator()(const ShotCommand& c) {
            r.shoot_(c.file);
            return {};
        }
        std::string operator()(const DumpCommand&) {
            r.engine_.trace().line(inspect(r.engine_));
            return {};
        }
    };
    return std::visit(Visitor{*this}, command);
}

int ScriptRunner::runAll(const std::vector<ScriptLine>& lines, std::ostream& err) {
    for (const ScriptLine& line : lines) {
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
