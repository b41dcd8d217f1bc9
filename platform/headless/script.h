#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/geometry.h"

namespace kel {

// One line of a headless script. Points are screen pixels, or world units when
// `world` is set (the w-commands).
struct TapCommand { Vec2 at; bool world; };
struct DownCommand { Vec2 at; bool world; };
struct MoveCommand { Vec2 at; bool world; };
struct UpCommand {};
struct Tap2Command { Vec2 first; Vec2 second; };
struct FramesCommand { long count; };
struct SecondsCommand { double seconds; };
struct ShotCommand { std::string file; };
struct DumpCommand {};
struct BackKeyCommand {};  // `key back`
struct PauseCommand {};
struct ResumeCommand {};
struct RestartCommand {};  // the process is killed and started again

using ScriptCommand = std::variant<TapCommand, DownCommand, MoveCommand, UpCommand, Tap2Command,
                                   FramesCommand, SecondsCommand, ShotCommand, DumpCommand,
                                   BackKeyCommand, PauseCommand, ResumeCommand, RestartCommand>;

struct ScriptLine {
    int number = 0;            // 1-based line number in the file
    std::optional<ScriptCommand> command;  // none for blank and comment lines
    std::string error;         // set when the line is bad
};

// Reads one line; a '#' starts a comment.
ScriptLine parseScriptLine(const std::string& text, int number);

// Reads the file line by line; throws std::runtime_error if it cannot be opened.
std::vector<ScriptLine> readScript(const std::string& path);

}  // namespace kel
