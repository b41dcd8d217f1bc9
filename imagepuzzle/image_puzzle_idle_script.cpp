/*
 * Runs the play scene of the picture swap puzzle. start() builds the solved grid and then, if a
 * session was kept, lays its board over it. Rules work on a PictureSwapBoard: value() reads one
 * from the tiles and fields, a function returns the next board, and takeValue() writes it back.
 * Dropped tiles and button events come in through subscriptions and lead to such a step, after
 * which the session is marked as changed. A win locks the tiles, ends the session, records the
 * result and saves the level.
 */
#include "imagepuzzle/image_puzzle_idle_script.h"

#include <nlohmann/json.hpp>

#include "ads/monetization_manager.h"
#include "core/board_counts.h"
#include "core/buttons.h"
#include "core/fading.h"
#include "core/game_model.h"
#include "core/game_scenes.h"
#include "core/game_sounds.h"
#include "core/layout.h"
#include "core/picture_pieces.h"
#include "core/progress_files.h"
#include "core/session_json.h"
#include "core/tile_order.h"
#include "imagepuzzle/image_puzzle_buttons.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"

namespace {

// Dereferences unchecked, so pass only clones of emptySprite, which carry a SmallImgScript.
SmallImgScript& tileOf(kel::SceneObject* tile) { return *tile->get<SmallImgScript>(); }

// The counts go with the buttons; the win's figures over the cup.
constexpr int kCountsOrder = 30, kResultOrder = 41;

}  // namespace

void ImagePuzzleIdleScript::start() {
    // The order matters: setVariable fixes rows and columns for generateGrid, and keepBelow needs
    // both the play button from setUI and the finished tiles.
    setVariable();
    setUI();
    generateGrid();
    keepBelow(*btnPlay, small_images_arr);
    if (const auto resumed = takeResumedSession(GameScenes::IMAGE_PUZZLE_IDLE)) {
        // setVariable has just switched mute off, so the kept choice must be put back after it.
        GameModel::is_mute(resumed->mute);
        // The optionals here are dereferenced unchecked: a resumed session must hold a board and a
        // count that parse.
        resume(*pictureSwapBoardFromJson(resumed->board));
        count = *playCountFromJson(resumed->board);
    }
    showCountsBand(engine(), count, kCountsOrder);
}

void ImagePuzzleIdleScript::update() {
    // Time is added before the session's turn, so a board built in this frame includes it. The
    // lambda leaves building the board until it is called.
    count.advance(engine().deltaTime());
    session.frame(engine(), [this] { return savedBoard(); });
}

void ImagePuzzleIdleScript::onPause() { session.saveNow(engine(), savedBoard()); }

bool ImagePuzzleIdleScript::readyForNewScreen() const { return !game_win; }

// Before play the scene is built again as it began.
void ImagePuzzleIdleScript::onNewScreen() {
    // allow_to_move is true from play until the win, so only a running game is handed over.
    if (allow_to_move) handOverSession(GameScenes::IMAGE_PUZZLE_IDLE, savedBoard(), GameModel::is_mute());
}

nlohmann::json ImagePuzzleIdleScript::savedBoard() const {
    nlohmann::json out = toJson(value());
    out["count"] = savedCount(count, false);
    return out;
}

// cellOf[k] is the cell where piece k lies now; small_images_arr keeps the order of the solved
// picture and is never rearranged. A won board counts as started through game_win, because
// setGameWin turns allow_to_move off.
PictureSwapBoard ImagePuzzleIdleScript::value() const {
    PictureSwapBoard v{GameModel::image_puzzle_selected_image_index(), columns, {}, view_img_count,
                       allow_to_move || game_win, unorderList};
    v.cellOf.reserve(small_images_arr.size());
    for (kel::SceneObject* tile : small_images_arr) v.cellOf.push_back(tileOf(tile).getIndex());
    return v;
}

void ImagePuzzleIdleScript::takeValue(const PictureSwapBoard& v) {
    for (std::size_t k = 0; k < small_images_arr.size(); ++k) {
        SmallImgScript& t = tileOf(small_images_arr[k]);
        const int cell = v.cellOf[k];
        // Only tiles whose cell differs are moved. If pieces 0 and 5 trade places, cellOf[0]
        // becomes 5 and cellOf[5] becomes 0, and the other tiles stay untouched. A tile dragged
        // off its home with its cell unchanged is therefore not put back here.
        if (t.getIndex() == cell) continue;
        t.setIndex(cell);
        t.setStaticNewPosition(homes_.at(static_cast<std::size_t>(cell)));
    }
    view_img_count = v.looksLeft;
    unorderList = v.pending;
    // Play is only switched on here, not off, and a won board stays locked.
    if (v.started && !allow_to_move && !game_win) {
        allow_to_move = true;
        for (kel::SceneObject* tile : small_images_arr) tileOf(tile).setAllowToMove(true);
    }
}

// The position in small_images_arr is the piece number, whatever cell the tile is in; -1 means the
// object is not a tile.
int ImagePuzzleIdleScript::pieceOf(const kel::SceneObject* tile) const {
    for (std::size_t k = 0; k < small_images_arr.size(); ++k)
        if (small_images_arr[k] == tile) return static_cast<int>(k);
    return -1;
}

void ImagePuzzleIdleScript::resume(const PictureSwapBoard& saved) {
    // A started board has no use for the play button; one kept before play leaves it in place so
    // that the game can begin.
    if (saved.started) {
        if (btnPlay) engine().destroy(*btnPlay);
        btnPlay = nullptr;
    }
    takeValue(saved);
    // Must follow takeValue, which sets view_img_count, the index of the look.
    hintButton().get<kel::SpriteRenderer>()->sprite =
        img_jocker_arr.at(static_cast<std::size_t>(view_img_count))->get<kel::SpriteRenderer>()->sprite;
}

// The selected index must lie within cities_array; at() throws otherwise.
const kel::Texture& ImagePuzzleIdleScript::picture() const {
    const int i = GameModel::image_puzzle_selected_image_index();
    return *cities_array.at(static_cast<std::size_t>(i))->get<kel::SpriteRenderer>()->sprite->texture;
}

void ImagePuzzleIdleScript::setVariable() {
    GameModel::is_mute(false);
    view_img_count = 3;
    rows = columns = GameModel::image_puzzle_grid_size();
    // The cell numbers 0 to n - 1, so 0 to 15 for a grid of 4, are put in random order before
    // play. The result travels with the board as its pending order until play uses it.
    std::vector<int> cells(static_cast<std::size_t>(rows * columns));
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = static_cast<int>(k);
    kel::Prng generator = engine().random().freshGenerator();
    unorderList = keyedRandomOrder(cells, generator);
}

void ImagePuzzleIdleScript::setUI() {
    placeInCorner(*btnBack, Corner::TopLeft);
    btnBack->get<BackBtnPuzzle15>()->btnEventHandler.subscribe(this, &ImagePuzzleIdleScript::onButtonClick);

    placeInCorner(hintButton(), Corner::TopRight);
    hintButton().get<ImgJockerButtonClick>()->btnEventHandler.subscribe(this, &ImagePuzzleIdleScript::onButtonClick);

    // The template stays as it is; the clone is what randomizeGrid or resume destroys.
    btnPlay = &engine().clone(*playBtnPrefab);
    const float p = GameModel::calculateWidthBaceSceneWidth(*btnPlay, 40);
    btnPlay->setLocalScale({p, p, 1});
    btnPlay->setPosition({0, -3, 0});
    auto* play = btnPlay->get<ButtonClickEvent>();
    play->setClickParams("PLAY_GAME", 0);
    play->btnEventHandler.subscribe(this, &ImagePuzzleIdleScript::onButtonClick);

    stretchOverScene(*sceneBackground);
}

// Builds the solved picture: tile k starts in cell k, and homes_[k] keeps that cell's resting
// place for takeValue.
void ImagePuzzleIdleScript::generateGrid() {
    const int n = rows * columns;
    small_images_arr.assign(static_cast<std::size_t>(n), nullptr);
    homes_.assign(static_cast<std::size_t>(n), {});
    const kel::Texture& t = picture();
    const float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    // Whole pixels only: a picture 1000 pixels wide in 7 columns gives blocks of 142, and the last
    // 6 pixels are left out. At 100 pixels per unit such a block is 1.42 units wide before
    // scaling.
    const int blockW = static_cast<int>(GameModel::Floor(w / static_cast<float>(columns), 2));
    const int blockH = static_cast<int>(GameModel::Floor(h / static_cast<float>(rows), 2));
    const float u = static_cast<float>(blockW) / pixelsPerUnits;
    const float v = static_cast<float>(blockH) / pixelsPerUnits;
    // The scale comes from the width alone and serves both axes, so the tiles keep their
    // proportions.
    const float s = GameModel::Floor(GameModel::scene_unit_w() / static_cast<float>(columns), 2) / u;
    const float tileW = u * s, tileH = v * s;

    int k = 0;
    // Counts down so that k = 0 is the top left tile. With 4 rows, k = 0 has f = 3 and k = 15 has
    // f = 0 and c = 3. The same f gives the pixel row and the height on screen, which keeps the
    // picture upright.
    for (int f = rows - 1; f >= 0; --f) {
        for (int c = 0; c < columns; ++c, ++k) {
            copy_pixels_x = c * blockW;
            copy_pixels_y = f * blockH;
            kel::SceneObject& tile = engine().clone(*emptySprite);
            tile.get<kel::SpriteRenderer>()->sprite = cutPicturePiece(t, copy_pixels_x, copy_pixels_y, blockW, blockH);
            auto* box = tile.get<kel::BoxCollider>();
            box->size = {u, v};
            // A tile's position is its lower left corner, so the box's centre lies half a tile
            // right and up. The box is in unscaled units, like the sprite.
            box->offset = {u * 0.5f, v * 0.5f};
            tile.setLocalScale({s, s, 1});
            // Centres the grid on the origin: with 4 columns of width 2, x runs -4, -2, 0, 2 and
            // the right edge is at 4.
            const float x = c * tileW - columns * tileW * 0.5f;
            const float y = f * tileH - rows * tileH * 0.5f;
            tile.setPosition({x, y, 0});
            SmallImgScript& script = tileOf(&tile);
            script.setVariables(k, x, y);
            // Locked until takeValue sees a started board.
            script.setAllowToMove(false);
            script.mouseUpEventHandler.subscribe(this, &ImagePuzzleIdleScript::onMouseUpEventHandler);
            small_images_arr[static_cast<std::size_t>(k)] = &tile;
            homes_[static_cast<std::size_t>(k)] = {x, y};
        }
    }
}

void ImagePuzzleIdleScript::randomizeGrid() {
    if (btnPlay) engine().destroy(*btnPlay);
    btnPlay = nullptr;
    // value() hands over the pending order together with the solved tiles, and takeValue moves the
    // tiles to the board that comes back. The session is marked afterwards, so it sees the new
    // layout.
    takeValue(playedPictureSwapBoard(value()));
    session.changed();
}

// Looks for another tile under the drop point and swaps the two pieces; with no such tile, or a
// swap that is refused, the dropped tile returns to its last position.
void ImagePuzzleIdleScript::onMouseUpEventHandler(SmallImgScript&, ImageMouseUpEventArgs& args) {
    if (!allow_to_move || game_win) return;
    const int dropped = pieceOf(args.active_sprite);
    for (kel::SceneObject* other : small_images_arr) {
        // Without this the dropped tile could be found under its own drop point.
        if (tileOf(other).getIndex() == args.index) continue;
        if (!other->get<kel::BoxCollider>()->containsPoint(args.current_pos)) continue;
        const std::optional<PictureSwapBoard> swapped = swappedPieces(value(), dropped, pieceOf(other));
        if (!swapped) break;
        // Both tiles change cells, so this also snaps the dragged one to its new home.
        takeValue(*swapped);
        playUnlessMuted(soundMove);
        count.countMove();
        session.changed();
        // Comes last because a win ends the session and records the count: the winning swap must
        // already be counted, and the change marked before the session ends.
        setGameWin(checkForWin());
        return;
    }
    args.active_sprite->setPosition({args.last_pos.x, args.last_pos.y, 0});
}

bool ImagePuzzleIdleScript::checkForWin() const { return isSolved(value()); }

void ImagePuzzleIdleScript::setGameWin(bool value) {
    game_win = value;
    if (!value) return;
    // Stops further drops, and also keeps onNewScreen from handing over a finished board.
    allow_to_move = false;
    for (kel::SceneObject* tile : small_images_arr) tileOf(tile).setAllowToMove(false);
    showWinCup();
}

void ImagePuzzleIdleScript::onButtonClick(kel::ScriptComponent&, ButtonClickEventArgs& args) {
    if (!args.type) return;
    const std::string& type = *args.type;
    if (type == "BACK" || type == "TRY_AGAIN") {
        // The session is ended before the scene changes, since leaving by a button gives up the
        // board.
        session.end(engine());
        engine().loadScene(GameScenes::IMAGE_PUZZLE_SELECT);
    } else if (type == "HOME") {
        session.end(engine());
        engine().loadScene(GameScenes::SELECT_SCENE);
    } else if (type == "PLAY_GAME") {
        // The tiles are laid out first, then the count starts.
        randomizeGrid();
        count.start();
    } else if (type == "VIEW_IMG") {
        // No board comes back when a look is not allowed, and then nothing is shown or changed.
        const std::optional<PictureSwapBoard> looked = lookedAt(value());
        if (!looked) return;
        showOrderPicture();
        takeValue(*looked);
        // takeValue has already stored the new number of looks: with 2 left, the sprite comes from
        // entry 2.
        hintButton().get<kel::SpriteRenderer>()->sprite =
            img_jocker_arr.at(static_cast<std::size_t>(view_img_count))->get<kel::SpriteRenderer>()->sprite;
        session.changed();
    }
}

void ImagePuzzleIdleScript::showOrderPicture() {
    const kel::Texture& t = picture();
    const int w = t.width(), h = t.height();
    kel::SceneObject& hint = engine().clone(*emptyCenterDiv);
    auto* renderer = hint.get<kel::SpriteRenderer>();
    renderer->sprite = cutPicturePiece(t, 0, 0, w, h);
    renderer->order = 50;
    const float pw = static_cast<float>(w) / pixelsPerUnits, ph = static_cast<float>(h) / pixelsPerUnits;
    // Makes the picture as wide as the scene divided by 1.2. In a scene 6 units wide, a picture of
    // 1000 pixels is 10 units, so s is 0.5 and the width 5. The position then starts at x = -2.5,
    // which centres it.
    const float s = (GameModel::scene_unit_w() / 1.2f) / pw;
    hint.setLocalScale({s, s, 1});
    hint.setPosition({-0.5f * pw * s, -0.5f * ph * s, 0});
    engine().startRoutine(hint, fadeOutAndDestroy(hint, 2));
}

void ImagePuzzleIdleScript::showWinCup() {
    engine().trace().event("win", {{"game", "imagepuzzle"}});
    requestInterstitialAd();
    getSetUserData();
    session.end(engine());
    // The count is finished before recordWin and the result band read it.
    count.finish();
    const int picture = GameModel::image_puzzle_selected_image_index();
    // The key includes picture and grid size, so bests are kept apart for each pair.
    const NewBest best = recordWin(engine(), "imagepuzzle", boardKey("imagepuzzle", picture, columns), columns, count);
    showResultInTheBand(engine(), count, best, kResultOrder);

    kel::SceneObject& home = engine().clone(*btnHome);
    const float s = GameModel::calculateHeighBaceSceneHeigh(home, 10);
    home.setLocalScale({s, s, 1});
    home.setPosition({-1, -3, 0});
    kel::SceneObject& tryAgain = engine().clone(*btnTryAgain);
    const float s2 = GameModel::calculateHeighBaceSceneHeigh(home, 10);
    tryAgain.setLocalScale({s2, s2, 1});
    tryAgain.setPosition({1, -3, 0});
    // Follows the scaling and placing of both buttons, as it works from where they stand.
    keepBelow(home, small_images_arr);
    keepBelow(tryAgain, small_images_arr);
    home.get<HomeButtonClick>()->btnEventHandler.subscribe(this, &ImagePuzzleIdleScript::onButtonClick);
    tryAgain.get<TryAgainPuzzle15BtnClick>()->btnEventHandler.subscribe(this, &ImagePuzzleIdleScript::onButtonClick);

    kel::SceneObject& cup = engine().clone(*goldCup);
    cup.setLocalScale({0.1f, 0.1f, 1});
    engine().startRoutine(cup, animateGoldCup(cup));
    playUnlessMuted(soundWin);
}

// Grows the cup by 0.05 a frame from 0.1 to full size, about 18 frames, while its alpha drops by
// about 0.9 in total. The pace follows the frame rate. The routine destroys the cup itself, so no
// one else may do so.
kel::Routine ImagePuzzleIdleScript::animateGoldCup(kel::SceneObject& cup) {
    auto* renderer = cup.get<kel::SpriteRenderer>();
    while (cup.localScale().x < 1) {
        const float x = cup.localScale().x + 0.05f;
        cup.setLocalScale({x, x, 1});
        renderer->color.a -= 0.05f;
        co_await kel::NextFrame{};
    }
    engine().destroy(cup);
}

void ImagePuzzleIdleScript::getSetUserData() {
    if (!GameModel::userData()) {
        GameModel::userData(std::make_shared<UserData>());
        GameModel::userData()->imgage_puzzle_level(1);
    }
    int level = playableLevel(GameModel::userData()->imgage_puzzle_level());
    // The index counts from 0 and the level from 1. Solving index 2 at level 3 moves on to 4,
    // while solving index 0 again leaves it at 3. After the last picture the level returns to 1.
    if (GameModel::image_puzzle_selected_image_index() + 1 == level) {
        ++level;
        if (level > kPictures) level = 1;
    }
    GameModel::userData()->imgage_puzzle_level(level);
    // Written on every win, even when the level has not changed.
    saveProgressLevel(engine(), ProgressFiles::IMAGE_FILE, ProgressFiles::IMAGE_KEY, level);
}

void ImagePuzzleIdleScript::describe(nlohmann::json& fields) const {
    fields["rows"] = rows;
    fields["columns"] = columns;
    fields["allow_to_move"] = allow_to_move;
    fields["game_win"] = game_win;
    fields["view_img_count"] = view_img_count;
    fields["copy_pixels_x"] = copy_pixels_x;
    fields["copy_pixels_y"] = copy_pixels_y;
    fields["moves"] = count.moves;
    fields["elapsed_seconds"] = elapsedField(count);
}
