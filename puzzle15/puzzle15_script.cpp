/*
 * Runs one game of the sliding puzzle, from dealing or resuming the board to the win screen.
 * start() sizes the board, sets up the buttons and lays the tiles. A tap then goes through
 * onPullClick() to the board, the slide runs over the following update() calls, and its end counts
 * a move and looks for a win. The board and the count are saved together through savedBoard(),
 * while `session` is told of changes and is ended when the game is won or left.
 */
#include "puzzle15/puzzle15_script.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/game_sounds.h"
#include "core/layout.h"
#include "core/rounding.h"
#include "core/session_json.h"
#include "core/tile_order.h"
#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"
#include "platform/engine/sprite_renderer.h"
#include "puzzle15/pull_script.h"
#include "puzzle15/puzzle15_buttons.h"
#include "puzzle15/puzzle15_session.h"

namespace {

// The counts go over the buttons' layer; the win's figures over the cup and its buttons.
constexpr int kCountsOrder = 10, kResultOrder = 22;

}  // namespace

// The order matters. setVariables() sizes the board that the grid functions fill and clears mute,
// which resumeGrid() may set again; setUI() fetches the two sound sprites that resumeGrid()
// chooses between.
void Puzzle15Script::start() {
    setVariables();
    setUI();
    const auto resumed = takeResumedSession(GameScenes::PUZZLE_15_SCENE);
    if (resumed) resumeGrid(*resumed);
    else generateGrid();
    showCountsBand(engine(), count, kCountsOrder);
    // A winning slide that was still running when the session was saved counts.
    if (resumed && checkForWin()) setGameWin(true);
}

void Puzzle15Script::update() {
    count.advance(engine().deltaTime());
    if (board.movePull(engine().deltaTime())) {
        count.countMove();
        setGameWin(checkForWin());
    }
    // Saved once the slide is over, in a frame with nothing to draw: a slide's frames
    // draw and wait for the drawing.
    if (!board.allow_to_move) session.frame(engine(), [this] { return savedBoard(); });
}

// Does not wait for a slide to end, as update() does: the grid already holds a running slide as
// done, so it can be saved halfway.
void Puzzle15Script::onPause() { session.saveNow(engine(), savedBoard()); }

// Refused while a slide runs, and after a win, whose cup and buttons are not part of savedBoard().
bool Puzzle15Script::readyForNewScreen() const { return !game_win && !board.allow_to_move; }

void Puzzle15Script::onNewScreen() { handOverSession(GameScenes::PUZZLE_15_SCENE, savedBoard(), GameModel::is_mute()); }

nlohmann::json Puzzle15Script::savedBoard() const {
    // Both grids are needed: resumeGrid() builds the tiles from `dealt` and then arranges them by
    // board.grid.
    nlohmann::json out = toJson(Puzzle15Saved{board.grid, dealt, board.selected_column, board.selected_row});
    // The count is told whether a slide is running, because the grid already holds that slide as
    // done while update() has yet to count its move.
    out["count"] = savedCount(count, board.allow_to_move);
    return out;
}

void Puzzle15Script::setVariables() {
    const int n = GameModel::tiles_number();
    board.resize(n, n);
    // Each tile's share of 100, rounded down so that a row never adds up to more: 3 columns give
    // 33 each, 6 give 16 each, 96 together.
    percentTileSize = std::floor(100.0f / static_cast<float>(n));
    GameModel::is_mute(false);
}

void Puzzle15Script::setUI() {
    // Both sprites are kept here because the sound button's own sprite is replaced at each toggle,
    // and the first picture could not be read back from it.
    sound_off_sprite = btnSoundOff->get<kel::SpriteRenderer>()->sprite;
    sound_on_sprite = btnSound->get<kel::SpriteRenderer>()->sprite;

    stretchOverScene(*scene_background);
    const float t = GameModel::calculateWidthBaceSceneWidth(*table_backgroun, 100);
    table_backgroun->setLocalScale({t, t, 1});
    placeInCorner(*btnBack, Corner::TopLeft);
    btnBack->get<BackBtnPuzzle15>()->btnEventHandler.subscribe(this, &Puzzle15Script::onButtonClick);
    placeInCorner(*btnSound, Corner::TopRight);
    btnSound->get<SounBtnPuzzle15>()->btnEventHandler.subscribe(this, &Puzzle15Script::onButtonClick);
}

void Puzzle15Script::generateGrid() {
    // Only the numbered tiles are shuffled, and the 0 of the empty cell is added after them, so a
    // new deal has its gap in the last cell: a 3×3 board gets 8 numbers, then 0.
    const int n = board.rows * board.columns;
    kel::Prng generator = engine().random().freshGenerator();
    std::vector<int> cells = solvableTileOrder(n - 1, generator);
    cells.push_back(0);
    dealt = gridOf(board.columns, std::move(cells));
    buildTiles(dealt);
    board.grid = dealt;
}

// Lays the tiles in their dealt order first, because buildTiles() puts the empty cell last, where
// the saved grid need not have it. Only then does the saved grid replace the dealt one, for
// arrange() to work from. The board and the count must both parse from the session.
void Puzzle15Script::resumeGrid(const ResumedSession& resumed) {
    const Puzzle15Saved saved = *puzzle15SavedFromJson(resumed.board);
    dealt = saved.dealt;
    buildTiles(dealt);
    board.grid = saved.grid;
    board.arrange();
    board.selected_column = saved.selectedColumn;
    board.selected_row = saved.selectedRow;
    count = *playCountFromJson(resumed.board);
    // setVariables() has cleared mute and the button starts with its sound-on picture, so both are
    // brought back in line with the session.
    GameModel::is_mute(resumed.mute);
    btnSound->get<kel::SpriteRenderer>()->sprite = GameModel::is_mute() ? sound_off_sprite : sound_on_sprite;
}

void Puzzle15Script::buildTiles(const SlidingGrid& cells) {
    const int columns = board.columns, rows = board.rows;
    const int n = rows * columns;
    kel::Engine& e = engine();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Cells are numbered row by row from the top left: on a 4×4 board, column 2 of row 1
            // is 6. The last one, 15, becomes the empty cell with number 0, whatever `cells` holds
            // there.
            const int k = r * columns + c;
            const bool isTile = k < n - 1;
            kel::SceneObject& tile = e.clone(isTile ? *pullSprite : *emptyPull);
            auto* script = tile.get<SlidingTile>();
            script->setGridValues(c, r);
            script->setNum(isTile ? cells.cells[static_cast<std::size_t>(k)] : 0);

            kel::SceneObject& plate = e.clone(*wood_numbers.at(static_cast<std::size_t>(script->getNum())));
            plate.get<kel::SpriteRenderer>()->order = 5;
            plate.setParent(&tile);

            const float s = roundToDecimals(GameModel::calculateWidthBaceSceneWidth(tile, percentTileSize), 2);
            tile.setLocalScale({s, s, 1});
            // Read after the scale is set, because this width is the step from one tile to the
            // next.
            const float t = roundToDecimals(tile.get<kel::SpriteRenderer>()->bounds()->width(), 2);
            // Centres the board on the origin. With 4 columns and t = 1.5, x runs -2.25, -0.75,
            // 0.75, 2.25; with 4 rows, y starts at 2.25 and falls by 1.5 a row.
            tile.setPosition({c * t - t * (columns - 1) / 2, t * (rows - 1) / 2 - r * t, 0});

            script->clickEventHandler.subscribe(this, &Puzzle15Script::onPullClick);
            board.cell(c, r) = &tile;
        }
    }
}

void Puzzle15Script::onPullClick(SlidingTile&, PullClickEventArgs& args) {
    // Despite its name, allow_to_move is true while a slide runs. Taps are dropped then, so that
    // slides do not overlap, and after a win.
    if (board.allow_to_move || game_win) return;
    const bool slides = board.startSlide(args);
    // The value takes a slide when it starts: a session saved while it runs holds it done.
    session.changed();
    // A tap that moves nothing neither starts the count nor makes a sound.
    if (!slides) return;
    count.start();
    playUnlessMuted(soundMovePull);
}

// False, the result of most slides, only stores the flag. True also ends play and brings up the
// win screen, after which onPullClick() takes no more taps.
void Puzzle15Script::setGameWin(bool value) {
    game_win = value;
    if (!value) return;
    board.leavePlay();
    showWinCup();
}

void Puzzle15Script::showWinCup() {
    engine().trace().event("win", {{"game", "puzzle15"}});
    session.end(engine());
    requestInterstitialAd();
    kel::Engine& e = engine();
    const float w = GameModel::scene_unit_w();

    kel::SceneObject& cup = e.clone(*winCup);
    const float c = GameModel::calculateHeighBaceSceneHeigh(cup, 50);
    cup.setLocalScale({c, c, 1});
    // Finished before recordWin() and showResultRows(), which both read the count.
    count.finish();
    const NewBest best = recordWin(e, "puzzle15", boardKey("puzzle15", board.columns), board.columns, count);
    showResultRows(e, count, best, cupPlate(cup), kResultOrder);

    kel::SceneObject& home = e.clone(*btnHome);
    const float s = GameModel::calculateHeighBaceSceneHeigh(home, 10);
    home.setLocalScale({s, s, 1});
    // The width of a 355-pixel-wide sprite at that scale.
    const float x = s * 355 / GameModel::scene_pixel_w() * 100 * (w / 100);
    // The two buttons stand x to either side of the middle. With s = 1 and a scene 710 pixels and
    // 7.1 units wide, x is 355 / 710 of the width, 3.55.
    home.setPosition({-x, -3, 0});

    kel::SceneObject& tryAgain = e.clone(*btnTryAgain);
    const float s2 = GameModel::calculateHeighBaceSceneHeigh(home, 10);
    tryAgain.setLocalScale({s2, s2, 1});
    tryAgain.setPosition({x, -3, 0});
    // The height of -3 is the same for every board size, so the buttons are set against the
    // board's cells once they are placed.
    keepBelow(home, board.cells());
    keepBelow(tryAgain, board.cells());

    home.get<HomeButtonClick>()->btnEventHandler.subscribe(this, &Puzzle15Script::onButtonClick);
    tryAgain.get<TryAgainPuzzle15BtnClick>()->btnEventHandler.subscribe(this, &Puzzle15Script::onButtonClick);
    playUnlessMuted(winSound);
}

void Puzzle15Script::onButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (!args.type) return;
    const std::string& type = *args.type;
    // These texts have to match what the buttons send, such as the "SOUND" of SounBtnPuzzle15; an
    // unknown one does nothing. The branches that leave the scene end the session before loading
    // the next, while the sound button keeps it going.
    if (type == "BACK") {
        session.end(engine());
        engine().loadScene(GameScenes::PUZZLE_15_SELECT_SCENE);
    } else if (type == "SOUND") {
        GameModel::is_mute(!GameModel::is_mute());
        btnSound->get<kel::SpriteRenderer>()->sprite = GameModel::is_mute() ? sound_off_sprite : sound_on_sprite;
        // Mute is restored from a resumed session, so a toggle counts as a change to it just as a
        // slide does.
        session.changed();
    } else if (type == "HOME") {
        session.end(engine());
        engine().loadScene(GameScenes::SELECT_SCENE);
    } else if (type == "TRY_AGAIN") {
        session.end(engine());
        engine().loadScene(GameScenes::PUZZLE_15_PREPARE);
    }
}

void Puzzle15Script::describe(nlohmann::json& fields) const {
    board.describe(fields);
    fields["percentTileSize"] = kel::shortest(percentTileSize);
    fields["game_win"] = game_win;
    fields["is_mute"] = GameModel::is_mute();
    fields["moves"] = count.moves;
    fields["elapsed_seconds"] = elapsedField(count);
}
