/*
 * Runs the number-picture play scene from its first frame to the win. start() reads size and
 * animal from GameModel, sets up the buttons and then builds the tiles, either fresh or from a
 * resumed session; update() moves a running slide, counts it at its end and tests for the win. The
 * state lives in the fields, and value() and takeValue() carry it to and from a NumImBoard, on
 * which the rules for play, slides and looks work. buildTiles() lays out the solved picture in
 * both cases, so putting in another order must be followed by board.arrange().
 */
#include "numim/num_im_idle_script.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/fading.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/layout.h"
#include "core/picture_pieces.h"
#include "core/progress_files.h"
#include "core/rounding.h"
#include "core/session_json.h"
#include "core/tile_order.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

// The counts go with the buttons, the win's figures with the win buttons.
constexpr int kCountsOrder = 10, kResultOrder = 20;

}  // namespace

NumImIdleScript::NumImIdleScript() {
    board.selected_column = 0;
    board.selected_row = 0;
}

void NumImIdleScript::start() {
    setVariables();
    const auto resumed = takeResumedSession(GameScenes::NUMIM_IDLE);
    // Read before setUI(), which picks the hint button's picture by the looks left.
    if (resumed) view_img_count = numImBoardFromJson(resumed->board)->looksLeft;
    setUI();
    if (resumed) resume(*resumed);
    else generateGrid();
    if (btnPlay) keepBelow(*btnPlay, board.cells());
    showCountsBand(engine(), count, kCountsOrder);
    // A winning slide that was still running when the session was saved counts.
    if (resumed && isWon(value())) setGameWin(true);
}

void NumImIdleScript::update() {
    count.advance(engine().deltaTime());
    // True at the end of a slide: only then does the move count and the win get tested, though the
    // grid has held the new order since the slide began.
    if (board.movePull(engine().deltaTime())) {
        count.countMove();
        setGameWin(checkForWin());
    }
    session.frame(engine(), [this] { return savedBoard(); });
}

void NumImIdleScript::onPause() { session.saveNow(engine(), savedBoard()); }

bool NumImIdleScript::readyForNewScreen() const { return !game_win && !board.allow_to_move; }

// Before play the scene is built again as it began.
void NumImIdleScript::onNewScreen() {
    if (game_is_started) handOverSession(GameScenes::NUMIM_IDLE, savedBoard(), GameModel::is_mute());
}

NumImBoard NumImIdleScript::value() const {
    const int animal = GameModel::numImuserData() ? GameModel::numImuserData()->selected_img_index() : 0;
    return NumImBoard{board.grid, animal, game_is_started, view_img_count, unorder_num_arr};
}

// Changes the fields alone: the animal stays with GameModel, and the tile objects keep their
// places until board.arrange().
void NumImIdleScript::takeValue(const NumImBoard& v) {
    board.grid = v.grid;
    game_is_started = v.started;
    view_img_count = v.looksLeft;
    unorder_num_arr = v.order;
}

nlohmann::json NumImIdleScript::savedBoard() const {
    nlohmann::json out = toJson(value());
    out["selected"] = {board.selected_column, board.selected_row};
    // The count is told whether a slide is running, because the grid already holds that slide
    // while countMove() comes only at its end.
    out["count"] = savedCount(count, board.allow_to_move);
    return out;
}

void NumImIdleScript::resume(const ResumedSession& resumed) {
    if (board.columns < 2 || !GameModel::numImuserData()) {
        engine().loadScene(GameScenes::NUMIM_SELECT);
        return;
    }
    // Opened without a test, like the two below: the board must have passed the same three reads
    // in checkNumImSession().
    const NumImBoard saved = *numImBoardFromJson(resumed.board);
    unorder_num_arr = saved.order;
    buildTiles();
    // buildTiles() made the tiles in solved order, so the saved grid is put in afterwards and the
    // objects arranged to match it.
    takeValue(saved);
    board.arrange();
    const auto selected = *cellOrNoneFromJson(resumed.board, "selected", saved.grid.size);
    board.selected_column = selected.first;
    board.selected_row = selected.second;
    count = *playCountFromJson(resumed.board);
    if (game_is_started && btnPlay) {
        engine().destroy(*btnPlay);
        btnPlay = nullptr;
    }
}

const kel::Sprite& NumImIdleScript::picture() const {
    const int i = GameModel::numImuserData()->selected_img_index();
    return *animals_arr.at(static_cast<std::size_t>(i))->get<kel::SpriteRenderer>()->sprite;
}

void NumImIdleScript::setVariables() {
    const int n = GameModel::numImuserData() ? GameModel::numImuserData()->grid_size() : 0;
    // Without user data, or with no size chosen, the board is 1×1, which generateGrid() and
    // resume() turn away.
    board.resize(std::max(n, 1), std::max(n, 1));
    // Percent of the scene's width for one tile, rounded down so that a row fits: 33 for n = 3 (99
    // in all), 16 for n = 6 (96 in all).
    percentTileSize = n > 0 ? std::floor(100.0f / static_cast<float>(n)) : 0;
}

void NumImIdleScript::setUI() {
    btnPlay = &engine().clone(*playBtnPrefab);
    const float d = GameModel::calculateWidthBaceSceneWidth(*btnPlay, 40);
    btnPlay->setLocalScale({d, d, 1});
    auto* play = btnPlay->get<ButtonClickEvent>();
    play->setClickParams("PLAY_GAME", 0);
    play->btnEventHandler.subscribe(this, &NumImIdleScript::onButtonClick);
    btnPlay->setPosition({btnPlay->position().x, -3, 0});

    placeInCorner(*btnViewImg, Corner::TopRight);
    auto* hint = btnViewImg->get<ButtonClickEvent>();
    hint->setClickParams("VIEW_IMG", 1);
    btnViewImg->get<kel::SpriteRenderer>()->sprite =
        img_jocker_arr.at(static_cast<std::size_t>(view_img_count))->get<kel::SpriteRenderer>()->sprite;
    hint->btnEventHandler.subscribe(this, &NumImIdleScript::onButtonClick);

    placeInCorner(*btnBack, Corner::TopLeft);
    auto* back = btnBack->get<ButtonClickEvent>();
    back->setClickParams("BACK", 1);
    back->btnEventHandler.subscribe(this, &NumImIdleScript::onButtonClick);

    stretchOverScene(*sceneBackground);
}

void NumImIdleScript::generateGrid() {
    const int n = board.columns;
    if (board.columns < 2 || board.rows < 2 || !GameModel::numImuserData()) {
        engine().loadScene(GameScenes::NUMIM_SELECT);
        return;
    }
    // The numbers 1 … n × n − 1, for n = 3 those from 1 to 8. Only the order list is random; the
    // board stays solved until play.
    std::vector<int> tiles(static_cast<std::size_t>(n * n - 1));
    for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<int>(i) + 1;
    kel::Prng generator = engine().random().freshGenerator();
    unorder_num_arr = keyedRandomOrder(tiles, generator);
    buildTiles();
    board.grid = solvedGrid(n);
}

void NumImIdleScript::buildTiles() {
    const int n = board.columns;
    const int cells = n * n;
    const kel::Sprite& p = picture();
    // Whole pixels per piece. showMissingPiece() works out the same size, and must, or the last
    // piece would not match its neighbours.
    const int bw = static_cast<int>(GameModel::Floor(p.rect.w / static_cast<float>(n), 2));
    const int bh = static_cast<int>(GameModel::Floor(p.rect.h / static_cast<float>(n), 2));
    kel::Engine& e = engine();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            // Cells are counted row by row from the top left: with n = 3, column 1 of row 2 is k =
            // 7 and gets tile 8, and k = 8 is the empty cell with number 0.
            const int k = r * n + c;
            const bool isTile = k < cells - 1;
            kel::SceneObject& tile = e.clone(isTile ? *pullSprite : *emptySprite);
            auto* script = tile.get<SlidingTile>();
            script->setGridValues(c, r);
            script->setNum(isTile ? k + 1 : 0);
            const float s = roundToDecimals(GameModel::calculateWidthBaceSceneWidth(tile, percentTileSize), 2);
            tile.setLocalScale({s, s, 1});
            const auto tileBounds = *tile.get<kel::SpriteRenderer>()->bounds();
            const float tw = roundToDecimals(tileBounds.width(), 2);
            const float th = roundToDecimals(tileBounds.height(), 2);
            if (isTile) {
                kel::SceneObject& holder = e.clone(*spriteImgHolder);
                holder.setParent(&tile);
                // Picture rows count from the bottom, board rows from the top: with n = 3, row 0
                // takes the strip that starts at 2 × bh and row 2 the one that starts at 0.
                holder.get<kel::SpriteRenderer>()->sprite =
                    cutPicturePiece(*p.texture, c * bw, (n - 1 - r) * bh, bw, bh);
                const auto holderBounds = *holder.get<kel::SpriteRenderer>()->bounds();
                const float hw = roundToDecimals(holderBounds.width(), 2);
                const float hh = roundToDecimals(holderBounds.height(), 2);
                holder.setLocalScale({tw / hw, th / hh, 1});
                // The terms cancel to −tw / 2 and −th / 2: a piece has its origin at its lower
                // left corner, so this centres it on the tile.
                holder.setPosition({-0.5f * (tw / hw) * hw, -0.5f * (th / hh) * hh, 0});
            }
            const float t = tw;
            // Cells stand one tile width apart about the middle of the scene: for n = 3 and t = 2
            // the columns are at −2, 0, 2 and the rows at 2, 0, −2. The tile moves only after its
            // piece is in place, and takes it along as its child.
            tile.setPosition({c * t - t * (n - 1) / 2, t * (n - 1) / 2 - r * t, 0});
            script->clickEventHandler.subscribe(this, &NumImIdleScript::onPullClick);
            board.cell(c, r) = &tile;
        }
    }
}

kel::SceneObject* NumImIdleScript::getPullByNum(int num) const {
    for (int c = 0; c < board.columns; ++c)
        for (int r = 0; r < board.rows; ++r)
            if (kel::SceneObject* o = board.cell(c, r); o && o->get<SlidingTile>()->getNum() == num) return o;
    return nullptr;
}

void NumImIdleScript::shuffle() {
    if (btnPlay) engine().destroy(*btnPlay);
    btnPlay = nullptr;
    takeValue(playedNumImBoard(value()));
    board.arrange();
}

void NumImIdleScript::onPullClick(SlidingTile&, PullClickEventArgs& args) {
    // One slide at a time. value() already counts as won while the winning slide is still moving,
    // before game_win is set.
    if (board.allow_to_move || game_win || !acceptsSlides(value())) return;
    board.startSlide(args);
    // The value takes a slide when it starts: a session saved while it runs holds it done.
    session.changed();
}

void NumImIdleScript::setGameWin(bool value) {
    game_win = value;
    if (!value) return;
    board.leavePlay();
    showWinCup();
}

void NumImIdleScript::onButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (!args.type) return;
    const std::string& type = *args.type;
    if (type == "PLAY_GAME") {
        if (game_is_started) return;
        shuffle();
        count.start();
        session.changed();
    } else if (type == "VIEW_IMG") {
        // lookedAt() works on a copy, so with no look left nothing changes and nothing is shown.
        // The grid comes back the same, hence no arrange().
        const std::optional<NumImBoard> looked = lookedAt(value());
        if (!looked) return;
        showOrderPicture();
        takeValue(*looked);
        btnViewImg->get<kel::SpriteRenderer>()->sprite =
            img_jocker_arr.at(static_cast<std::size_t>(view_img_count))->get<kel::SpriteRenderer>()->sprite;
        session.changed();
    } else if (type == "HOME") {
        session.end(engine());
        engine().loadScene(GameScenes::SELECT_SCENE);
    } else if (type == "NEXT" || type == "BACK") {
        session.end(engine());
        engine().loadScene(GameScenes::NUMIM_SELECT);
    }
}

void NumImIdleScript::showOrderPicture() {
    const kel::Sprite& p = picture();
    const int w = static_cast<int>(p.rect.w), h = static_cast<int>(p.rect.h);
    kel::SceneObject& hint = engine().clone(*emptyCenterDiv);
    hint.get<kel::SpriteRenderer>()->sprite = cutPicturePiece(*p.texture, 0, 0, w, h);
    // At least 1, as a picture under 100 pixels wide would otherwise divide by zero below.
    const int wu = std::max(1, w / 100), hu = h / 100;  // whole hundreds of pixels
    // A picture 500 pixels wide has wu = 5, so k is a sixth of the scene's width and the hint
    // spans five sixths of it.
    const float k = (GameModel::scene_unit_w() / 1.2f) / static_cast<float>(wu);
    hint.setLocalScale({k, k, 1});
    hint.setPosition({-0.5f * k * static_cast<float>(wu), -0.5f * k * static_cast<float>(hu), 0});
    // Run on the controller's object, because the routine destroys the hint itself.
    engine().startRoutine(object(), fadeOutAndDestroy(hint, 2));
}

void NumImIdleScript::showWinCup() {
    engine().trace().event("win", {{"game", "numim"}});
    requestInterstitialAd();
    getSetUserData();
    session.end(engine());
    // The count is finished before recordWin() and the band read it.
    count.finish();
    const int n = board.columns;
    const NewBest best = recordWin(engine(), "numim", boardKey("numim", n), n, count);
    showResultInTheBand(engine(), count, best, kResultOrder);
    kel::SceneObject& home = engine().clone(*btnHomePrefab);
    kel::SceneObject& next = engine().clone(*btnNextPrefab);
    const float g = GameModel::calculateWidthBaceSceneWidth(home, 15);
    home.setLocalScale({g, g, 1});
    const float h = GameModel::calculateWidthBaceSceneWidth(next, 15);
    next.setLocalScale({h, h, 1});
    home.setPosition({-1, -3, 0});
    next.setPosition({1, -3, 0});
    keepBelow(home, board.cells());
    keepBelow(next, board.cells());
    auto* homeButton = home.get<ButtonClickEvent>();
    homeButton->setClickParams("HOME", 1);
    auto* nextButton = next.get<ButtonClickEvent>();
    nextButton->setClickParams("NEXT", 1);
    homeButton->btnEventHandler.subscribe(this, &NumImIdleScript::onButtonClick);
    nextButton->btnEventHandler.subscribe(this, &NumImIdleScript::onButtonClick);
    showMissingPiece();
}

void NumImIdleScript::showMissingPiece() {
    const kel::SceneObject* empty = getPullByNum(0);
    if (!empty) return;
    const int n = board.columns;
    const kel::Sprite& p = picture();
    const int bw = static_cast<int>(GameModel::Floor(p.rect.w / static_cast<float>(n), 2));
    const int bh = static_cast<int>(GameModel::Floor(p.rect.h / static_cast<float>(n), 2));
    kel::SceneObject& piece = engine().clone(*spriteImgHolder);
    piece.setName("missingPiece");
    auto* renderer = piece.get<kel::SpriteRenderer>();
    // The piece buildTiles() left out: for c = r = n − 1 its formula gives x = (n − 1) × bw and y
    // = 0.
    renderer->sprite = cutPicturePiece(*p.texture, (n - 1) * bw, 0, bw, bh);
    renderer->order = kMissingPieceOrder;
    // Cover the empty cell exactly, as the pieces cover their tiles.
    const kel::Bounds cell = *empty->get<kel::SpriteRenderer>()->bounds();
    const kel::Bounds own = *renderer->bounds();
    piece.setLocalScale({cell.width() / own.width(), cell.height() / own.height(), 1});
    // Bounds are read again, since scaling changed them; the shift then brings the lower left
    // corners together.
    const kel::Bounds placed = *renderer->bounds();
    piece.translate({cell.minX - placed.minX, cell.minY - placed.minY, 0});
    engine().startRoutine(piece, fadeIn(piece, kMissingPieceSeconds));
}

void NumImIdleScript::getSetUserData() {
    NumImUserData& d = *GameModel::numImuserData();
    // Levels count from 1 and pictures from 0, so only a win on the newest open picture raises the
    // level: at level 4 index 3 gives 5, while index 1 leaves 4. A level above max_level returns
    // to 1.
    if (d.selected_img_index() + 1 == d.level()) {
        d.level(d.level() + 1);
        if (d.level() > d.max_level()) d.level(1);
    }
    saveProgressLevel(engine(), ProgressFiles::NUMIM_FILE, ProgressFiles::NUMIM_KEY, d.level());
}

void NumImIdleScript::describe(nlohmann::json& fields) const {
    board.describe(fields);
    fields["game_is_started"] = game_is_started;
    fields["game_win"] = game_win;
    fields["view_img_count"] = view_img_count;
    fields["unorder_num_arr"] = unorder_num_arr;
    fields["moves"] = count.moves;
    fields["elapsed_seconds"] = elapsedField(count);
}
