#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/bests.h"
#include "core/count_label.h"
#include "core/play_count.h"
#include "platform/engine/component.h"
#include "platform/engine/geometry.h"
#include "platform/engine/routine.h"

namespace kel {
class AssetStore;
class Engine;
class SceneObject;
}

// What the play and select scenes show of counts and bests.

// The band of a play scene: the move count and the clock on one pill, in the free
// band at the top between the corner buttons. It paints again when a figure changes
// and, while the clock runs, wakes the frame loop at each new second.
class CountsBand : public kel::Uncloneable<kel::ScriptComponent> {
public:
    const PlayCount* count = nullptr;
    kel::SceneObject* text = nullptr;  // a child: the figures over the band's pill

    void update() override;

private:
    kel::Routine tick();
    RepaintedLabel figures_;
    int shownMoves_ = -1;
    int shownSeconds_ = -1;
    bool ticking_ = false;
    bool digitsReadAhead_ = false;
};

// The clock as the dump shows it: seconds to the millisecond.
double elapsedField(const PlayCount& count);

// The band's box: 70 % of the scene wide between the corner buttons, on their
// middle line, a little lower than they are high.
kel::Bounds topBandBox();
// Makes the band object (its pill drawn at `order`, the figures over it) showing `count`.
kel::SceneObject& showCountsBand(kel::Engine& engine, const PlayCount& count, int order);
// The pyramid's level in the same place: "Level 12".
kel::SceneObject& showLevelBand(kel::Engine& engine, int level, int order);
// The count art a new count's band paints, read ahead for the next scene
// (AssetStore::readAhead).
void readCountsBandAhead(kel::AssetStore& assets);

// Takes a win's figures into the bests of `key` in stats.json; when either is a new
// best, saves the file and traces {"event":"best","game","size","moves","seconds"}
// with the board's bests.
NewBest recordWin(kel::Engine& engine, const std::string& game, const std::string& key, int size,
                  const PlayCount& count);
// The figures of a win, "M 57 * T 1:23" with a star after each new best, in `box`.
kel::SceneObject& showResult(kel::Engine& engine, const PlayCount& count, NewBest best, kel::Bounds box,
                             int order);
// The plate of the cup (cup.svg, 512 × 512: x 168-344, y 414-482 from the top),
// a little inside its edges, in world units.
kel::Bounds cupPlate(const kel::SceneObject& cup);
// Where there is no cup (the picture games): the figures of a win take the place of
// the counts band at the top, which goes; the space under the win buttons belongs to
// the board and the banner.
kel::SceneObject& showResultInTheBand(kel::Engine& engine, const PlayCount& count, NewBest best, int order);
// The same in two rows, moves over time, in `box` (the cup's plate).
void showResultRows(kel::Engine& engine, const PlayCount& count, NewBest best, kel::Bounds box, int order);

// The bests of one board size or picture, on the object that leads to it: the select
// scenes' size buttons and picture tiles. A small pill, a child of the object, shows
// them once there is a best.
class BoardBest : public kel::Uncloneable<kel::ScriptComponent> {
public:
    Best best;
    void describe(nlohmann::json& fields) const override;
    // Shows `shown` in `box` (world units) at `order`, in place of what was shown;
    // `prefix` goes before the figures (a board size, "5x5 ").
    void show(const Best& shown, kel::Bounds box, int order, const std::string& prefix = "");

private:
    kel::SceneObject* tag_ = nullptr;
};

// The box of a best's pill on a button: across its lower rim, `widthShare` of the
// button's width wide (more than 1 for small square buttons with room beside).
kel::Bounds bestBoxUnder(const kel::SceneObject& button, float widthShare = 0.9f);
