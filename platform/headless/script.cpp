#include "platform/headless/script.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kel {

namespace {

bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        std::size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool readPoint(std::istringstream& in, Vec2& out) {
    double x, y;
    if (!readNumber(in, x) || !readNumber(in, y)) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

ScriptLine parseScriptLine(const std::string& text, int number) {
    ScriptLine line;
    line.number = number;
    const std::string content = text.substr(0, text.find('#'));
    std::istringstream in(content);
    std::string word;
    if (!(in >> word)) return line;

    auto bad = [&](const std::string& why) {
        line.error = "line " + std::to_string(number) + ": " + why + ": " + content;
        return line;
    };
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
        double n;
        if (!readNumber(in, n) || n < 0 || n != std::floor(n) || !atEnd(in))
            return bad("expected frames N with a whole N >= 0");
        line.command = FramesCommand{static_cast<long>(n)};
    } else if (word == "seconds") {
        double s;
        if (!readNumber(in, s) || s < 0 || !atEnd(in)) return bad("expected seconds S with S >= 0");
        line.command = SecondsCommand{s};
    } else if (word == "shot") {
        std::string file;
        if (!(in >> file) || !atEnd(in)) return bad("expected shot FILE.png");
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
    } else {
        return bad("unknown command '" + word + "'");
    }
    return line;
}

std::vector<ScriptLine> readScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read script " + path);
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        lines.push_back(parseScriptLine(text, ++number));
    }
    return lines;
}

}  // namespace kel
