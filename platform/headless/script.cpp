/*
 * Parses a headless script into numbered commands. readScript() hands each line to
 * parseScriptLine(), which drops the comment, reads the first word, and lets that command's branch
 * read its arguments and check that nothing follows them. A bad line does not throw: it comes back
 * with its error set and no command, so the caller decides when to report it. A script that cannot
 * be read does throw.
 */
#include "platform/headless/script.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "platform/engine/decimal_number.h"

namespace kel {

namespace {

// The next word as a finite decimal number (no hex, no "inf"); nothing when there is
// no such word. Every command with numbers reads them through here.
std::optional<double> readNumber(std::istringstream& in) {
    std::string word;
    if (!(in >> word)) return std::nullopt;
    const auto value = parseDecimal(word);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A screen or world coordinate: it must fit a float.
bool readPoint(std::istringstream& in, Vec2& out) {
    // The two initialisers run in order, so x takes the first word and y the second.
    const auto x = readNumber(in), y = readNumber(in);
    const double limit = std::numeric_limits<float>::max();
    // Converting a double beyond the float range is undefined behaviour, so the limit is tested
    // before the casts.
    if (!x || !y || std::abs(*x) > limit || std::abs(*y) > limit) return false;
    out = {static_cast<float>(*x), static_cast<float>(*y)};
    return true;
}

// Whether a number of frames fits the runner's frame count.
bool fitsFrameCount(double frames) { return frames < std::ldexp(1.0, std::numeric_limits<long>::digits); }

// Consumes a word when there is one, so it has to be called after the arguments are read.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

ScriptLine parseScriptLine(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    // Without a '#', find() returns npos and substr() takes the whole line.
    const std::string content = text.substr(0, text.find('#'));
    std::istringstream in(content);
    std::string word;
    if (!(in >> word)) return line;

    // Sets the error and returns the line, so that a branch can leave in one statement.
    auto bad = [&](const std::string& why) {
        line.error = "line " + std::to_string(number) + ": " + why + ": " + content;
        return line;
    };
    // A leading w asks for world units: "wtap" becomes the verb "tap" with world set. Only tap,
    // down and move are matched by verb; the other branches compare the whole word, so "wup" is an
    // unknown command.
    const bool world = word.size() > 1 && word[0] == 'w';
    const std::string verb = world ? word.substr(1) : word;
    Vec2 a, b;
    if (verb == "tap" || verb == "down" || verb == "move") {
        if (!readPoint(in, a) || !atEnd(in)) return bad("expected " + word + " X Y");
        if (verb == "tap") line.command = TapCommand{a, world};
        else if (verb == "down") line.command = DownCommand{a, world};
        else line.command = MoveCommand{a, world};
    } else if (word == "up" || word == "dump") {
        if (!atEnd(in)) return bad(word + " takes no arguments");
        if (word == "up") line.command = UpCommand{};
        else line.command = DumpCommand{};
    } else if (word == "tap2") {
        if (!readPoint(in, a) || !readPoint(in, b) || !atEnd(in)) return bad("expected tap2 X1 Y1 X2 Y2");
        line.command = Tap2Command{a, b};
    } else if (word == "frames") {
        const auto n = readNumber(in);
        if (!n || *n < 0 || *n != std::floor(*n) || !atEnd(in)) return bad("expected frames N with a whole N >= 0");
        // The limit is two to the number of value bits in a long, so the cast below cannot
        // overflow.
        if (!fitsFrameCount(*n)) return bad("too many frames");
        line.command = FramesCommand{static_cast<long>(*n)};
    } else if (word == "seconds") {
        const auto s = readNumber(in);
        if (!s || *s < 0 || !atEnd(in)) return bad("expected seconds S with S >= 0");
        // Counted at 60 frames a second, so 90 seconds are tested as 5400 frames. Fractions are
        // allowed; the runner rounds up to whole frames.
        if (!fitsFrameCount(*s * 60)) return bad("too many seconds");
        line.command = SecondsCommand{*s};
    } else if (word == "shot") {
        std::string file;
        if (!(in >> file) || !atEnd(in)) return bad("expected shot FILE.png");
        // Five characters at least: a bare ".png" has no name and is refused.
        if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return bad("a shot is written as a .png file");
        line.command = ShotCommand{file};
    } else if (word == "key") {
        std::string key;
        if (!(in >> key) || key != "back" || !atEnd(in)) return bad("expected key back");
        line.command = BackKeyCommand{};
    } else if (word == "pause" || word == "resume") {
        if (!atEnd(in)) return bad(word + " takes no arguments");
        if (word == "pause") line.command = PauseCommand{};
        else line.command = ResumeCommand{};
    } else if (word == "restart") {
        if (!atEnd(in)) return bad("restart takes no arguments");
        line.command = RestartCommand{};
    } else {
        return bad("unknown command '" + word + "'");
    }
    return line;
}

std::vector<ScriptLine> readScript(const std::string& path) {
    std::error_code ec;
    // On some systems a directory opens as a stream and fails only when read, so it is refused
    // first. With the error code a missing path does not throw here but fails at the open below.
    if (std::filesystem::is_directory(path, ec)) throw std::runtime_error("cannot read script " + path + ": it is a directory");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path + ": " + std::strerror(errno));
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Files with Windows line endings leave a carriage return here, which would otherwise end
        // up in the quoted text of an error.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Blank and comment lines are counted and kept too, so the numbers match the file.
        lines.push_back(parseScriptLine(text, ++number));
    }
    // The loop ends alike at the end of the file and on a read error; bad() tells them apart.
    if (in.bad()) throw std::runtime_error("cannot read script " + path + ": read error");
    return lines;
}

}  // namespace kel
