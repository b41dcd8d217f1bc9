/*
 * Defines buttons that tell their listeners what was pressed through the event's arguments. A size
 * button gets its tile count as a template argument, start() stores it with the action, and fill()
 * copies both into the arguments of a click: puzzle15x4 sends "Puzzle15Scene" with 4.
 */
#pragma once
#include <string>

#include "core/buttons.h"

// The sliding puzzle's own buttons.

class SounBtnPuzzle15 : public CommandButton<SounBtnPuzzle15> {
public:
    static constexpr const char* command = "SOUND";
};

// Size buttons of the sliding puzzle: send `action_tyle` with `numTiles`.
class Puzzle15SelectnumberClick : public kel::Cloneable<Puzzle15SelectnumberClick, Button> {
public:
    void start() override { setStartValues(1, "SelectScene"); }
    void describe(nlohmann::json& fields) const override;

protected:
    void setStartValues(int tiles, std::string action) {
        numTiles = tiles;
        action_tyle = std::move(action);
    }
    void fill(ButtonClickEventArgs& args, kel::Vec2) const override {
        args.type = action_tyle;
        args.value = numTiles;
    }

    int numTiles = 0;
    std::string action_tyle;
};

template <class Derived, int Tiles>
class Puzzle15SizeButton : public kel::Cloneable<Derived, Puzzle15SelectnumberClick> {
public:
    // `this->` is needed because the base class depends on the template's parameter: without it
    // the compiler would not look for the name there.
    void start() override { this->setStartValues(Tiles, "Puzzle15Scene"); }
};

class puzzle15x3 : public Puzzle15SizeButton<puzzle15x3, 3> {};
class puzzle15x4 : public Puzzle15SizeButton<puzzle15x4, 4> {};
class puzzle15x5 : public Puzzle15SizeButton<puzzle15x5, 5> {};
class puzzle15x6 : public Puzzle15SizeButton<puzzle15x6, 6> {};
class Puzzle15BackButtonScript : public kel::Cloneable<Puzzle15BackButtonScript, Puzzle15SelectnumberClick> {
public:
    void start() override { setStartValues(1, "SelectScene"); }
};
