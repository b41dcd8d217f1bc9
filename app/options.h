#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line of the game.
struct Options {
    bool help = false;
    bool headless = false;
    std::string script;
    std::optional<std::pair<int, int>> screen;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is good
};

ParsedOptions parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;
