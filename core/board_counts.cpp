/*
 * Paints a running count, a level or a win's figures as labels in the scene, and takes wins into
 * the stored bests. The band's script compares the count with the figures it painted last and
 * repaints only on a change, while a routine it starts wakes it as the clock runs. Band and
 * results share the same text helpers, so a figure reads alike in both. The band keeps only a
 * pointer to its count, so the count must outlive it.
 */
#include "core/board_counts.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/count_label.h"
#include "core/game_model.h"
#include "core/stats_file.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

// Slot widths in pixels of the count art: a pictogram and four digits, a pictogram
// and "00:00", so that the band keeps its place while the figures grow.
constexpr int kMovesSlot = 112 + 34 + 4 * 68;
// Both slots are minimum widths: a longer text still gets its full width.
constexpr int kClockSlot = 112 + 34 + 4 * 68 + 36;

std::string movesText(const PlayCount& count) { return "M " + std::to_string(count.moves); }
std::string clockPart(const PlayCount& count) { return "T " + clockText(count.wholeSeconds()); }

// The pill and the figures over it are both laid out from these parts, so their widths agree as
// long as each text fits its slot.
std::vector<LabelPart> bandParts(const PlayCount& count) {
    return {{movesText(count), kMovesSlot}, {"  "}, {clockPart(count), kClockSlot}};
}

// A best not yet set is written as null, so the field is there either way.
nlohmann::json figureOrNull(const std::optional<int>& figure) {
    return figure ? nlohmann::json(*figure) : nlohmann::json(nullptr);
}

}  // namespace

void CountsBand::update() {
    if (!count) return;
    // shownMoves_ is still -1 in the first update, so the reading ahead waits for the update after
    // the first painting.
    if (shownMoves_ >= 0 && !digitsReadAhead_) {
        // The other digits, for the moves and seconds to come, once the band is shown:
        // decoded in the frame that first shows each, they would lengthen it.
        digitsReadAhead_ = true;
        // Zero is not in the list: a clock at 0:00 has already had it painted.
        readTextArtAhead(engine().assets(), "123456789");
    }
    // Both shown figures start at -1, which no real count equals, so the first update paints even
    // a count of zero.
    if (count->moves != shownMoves_ || count->wholeSeconds() != shownSeconds_) {
        shownMoves_ = count->moves;
        shownSeconds_ = count->wholeSeconds();
        // Only the figures are painted again, on nothing, over the pill.
        text->get<kel::SpriteRenderer>()->sprite = kel::Sprite::whole(figures_.paint(engine().assets(), bandParts(*count)));
    }
    // ticking_ keeps it to one routine at a time; a clock that starts again after its routine
    // ended gets a new one here.
    if (count->running && !ticking_) {
        ticking_ = true;
        engine().startRoutine(object(), tick());
    }
}

// Paints nothing itself: each wake gives update() a frame in which to see the new second. The
// clock is checked only after a wait, so one stopped and started again within a wait keeps the
// same routine.
kel::Routine CountsBand::tick() {
    while (count->running) co_await kel::WaitSeconds{static_cast<float>(count->secondsToNextTick())};
    ticking_ = false;
}

// For example 12.34567 becomes 12346 thousandths, then 12.346.
double elapsedField(const PlayCount& count) { return std::round(count.elapsed_seconds * 1000) / 1000; }

kel::Bounds cupPlate(const kel::SceneObject& cup) {
    const kel::Bounds b = *cup.get<kel::SpriteRenderer>()->bounds();
    const float u = b.width() / 512, v = b.height() / 512;
    return {b.minX + 176 * u, b.maxY - 476 * v, b.minX + 336 * u, b.maxY - 420 * v};
}


// The scene's origin is its centre, so h / 2 is the top edge. A scene 10 wide and 20 high gives a
// middle line at 9.5 and a box from 9.075 to 9.925, 7 wide.
kel::Bounds topBandBox() {
    const float w = GameModel::scene_unit_w(), h = GameModel::scene_unit_h();
    const float middle = h / 2 - w * 0.05f, half = w * 0.085f / 2;
    return {-0.35f * w, middle - half, 0.35f * w, middle + half};
}

// Only the pill is painted here; the figures are a child one order higher, left empty until the
// script's first update() fills them.
kel::SceneObject& showCountsBand(kel::Engine& engine, const PlayCount& count, int order) {
    kel::SceneObject& band = makeLabelObject(engine, "countsBand", order);
    showLabel(band, paintPill(engine.assets(), bandParts(count)), topBandBox());
    auto& script = band.add<CountsBand>();
    script.count = &count;
    script.text = &makeLabelObject(engine, "counts", order + 1);
    script.text->setParent(&band);
    return band;
}

// Text and pill are one picture here, since no script repaints it; the 'L' stands for the level
// pictogram.
kel::SceneObject& showLevelBand(kel::Engine& engine, int level, int order) {
    kel::SceneObject& band = makeLabelObject(engine, "levelBand", order);
    showLabel(band, paintLabel(engine.assets(), {{"L " + std::to_string(level)}}), topBandBox());
    return band;
}

void readCountsBandAhead(kel::AssetStore& assets) {
    const PlayCount count;
    for (const LabelPart& part : bandParts(count)) readLabelArtAhead(assets, part.text);
}

NewBest recordWin(kel::Engine& engine, const std::string& game, const std::string& key, int size,
                  const PlayCount& count) {
    // A board without bests gets an empty entry, which any win improves in both figures. So after
    // takeResult both are set and can be read for the trace, also when only one is new: bests of
    // 57 moves and 80 seconds with a win of 60 and 75 are saved and traced as 57 and 75.
    BestTable bests = loadBests(engine);
    Best& best = bests[key];
    const NewBest improved = takeResult(best, count.moves, count.wholeSeconds());
    if (improved.any()) {
        saveBests(engine, bests);
        engine.trace().event("best",
                             {{"game", game}, {"size", size}, {"moves", *best.moves}, {"seconds", *best.seconds}});
    }
    return improved;
}

kel::SceneObject& showResult(kel::Engine& engine, const PlayCount& count, NewBest best, kel::Bounds box,
                             int order) {
    kel::SceneObject& result = makeLabelObject(engine, "result", order);
    showLabel(result,
              paintLabel(engine.assets(),
                         {{movesText(count) + (best.moves ? " *" : "")}, {"  "},
                          {clockPart(count) + (best.seconds ? " *" : "")}}),
              box);
    return result;
}

// The band is found by its script, not its name, so a level band stays.
kel::SceneObject& showResultInTheBand(kel::Engine& engine, const PlayCount& count, NewBest best, int order) {
    for (kel::SceneObject* o : engine.liveObjects())
        if (o->get<CountsBand>()) engine.destroy(*o);
    return showResult(engine, count, best, topBandBox(), order);
}

void showResultRows(kel::Engine& engine, const PlayCount& count, NewBest best, kel::Bounds box, int order) {
    const float middle = (box.minY + box.maxY) / 2;
    // Both rows as wide as the wider one, so that they line up.
    const std::string moves = movesText(count) + (best.moves ? " *" : "");
    const std::string clock = clockPart(count) + (best.seconds ? " *" : "");
    // The common width serves as each row's slot, in which the narrower text is centred: with rows
    // of 300 and 420 pixels, the first starts 60 pixels in.
    const int width = std::max(labelTextWidth(engine.assets(), moves), labelTextWidth(engine.assets(), clock));
    showLabel(makeLabelObject(engine, "result", order), paintLabel(engine.assets(), {{moves, width}}, Backing::None),
              {box.minX, middle, box.maxX, box.maxY});
    showLabel(makeLabelObject(engine, "result", order), paintLabel(engine.assets(), {{clock, width}}, Backing::None),
              {box.minX, box.minY, box.maxX, middle});
}

void BoardBest::describe(nlohmann::json& fields) const {
    fields["best_moves"] = figureOrNull(best.moves);
    fields["best_seconds"] = figureOrNull(best.seconds);
}

void BoardBest::show(const Best& shown, kel::Bounds box, int order, const std::string& prefix) {
    best = shown;
    if (tag_) engine().destroy(*tag_);
    // Cleared before the early return below, so that the next call does not destroy the same pill
    // twice.
    tag_ = nullptr;
    if (!best.moves || !best.seconds) return;
    tag_ = &makeLabelObject(engine(), "best", order);
    tag_->setParent(&object());
    showLabel(*tag_,
              paintLabel(engine().assets(),
                         {{prefix + "M " + std::to_string(*best.moves) + "  T " + clockText(*best.seconds)}}),
              box);
}

// The pill is centred a little above the lower edge and hangs over it. A button 2 by 2 around the
// origin gives, at a share of 0.9, a box 1.8 wide from y -1.2 to -0.56.
kel::Bounds bestBoxUnder(const kel::SceneObject& button, float widthShare) {
    const kel::Bounds b = *button.get<kel::SpriteRenderer>()->bounds();
    const float h = b.height() * 0.32f, w = b.width() * widthShare, cx = (b.minX + b.maxX) / 2;
    const float y = b.minY + b.height() * 0.06f;
    return {cx - w / 2, y - h / 2, cx + w / 2, y + h / 2};
}
